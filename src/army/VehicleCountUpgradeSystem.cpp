/*
 * Takes a vehicle pad from gated to open to bought. Each frame tests the pub first, then the rank
 * gate, and goes on to releases, gauge redraws and the purchase check once both are passed.
 * Payment is handed out through a static hook shared by the pads, with this pad's particles, gauge
 * and trigger as arguments. The purchase comes back as a disabled trigger, which the frame step
 * notices. The fill value is held per pad but saved under one common key.
 */
#include "army/VehicleCountUpgradeSystem.h"

#include "army/UnitSpawnController.h"
#include "economy/LevelWallets.h"
#include "facilities/PubUnlockController.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"

namespace army {

namespace {
// The constant exists so that its initializer runs at program start. The hook is static and
// outlives a scene, so its subscribers have to be cleared through the registered reset.
const bool registered = [] {
  tl::statics::registerReset("VehicleCountUpgradeSystem", [] { VehicleCountUpgradeSystem::UpgradeVehicleSystem.reset(); });
  return true;
}();

// Gives 0 when the spawner is absent or gone. That keeps a pad with rankLvlUnlock 2 or more gated,
// while 1 or less opens even then, as 0 > -1.
int rankOf(const tl::Ref<tl::Component>& spawner) {
  auto* s = dynamic_cast<UnitSpawnController*>(spawner.tryGet());
  return s ? s->UpgradeCountTime() : 0;
}
}  // namespace

void VehicleCountUpgradeSystem::SetCurrentFillImage(float value) {
  currentFillImage = value;
  game::savedState().set(keys::FillImageUpgradeVehicleCountUnit, value);
}

tl::Collider* VehicleCountUpgradeSystem::Coll() const { return coll.tryGet(); }

void VehicleCountUpgradeSystem::onCreate() {
  // Drops the current subscribers, so pads have to be created before the spawner subscribes.
  UpgradeVehicleSystem.reset();
  currentFillImage = 0;
  if (tl::GameObject* root = gameObject().root()) _spawnController = root->getComponent<UnitSpawnController>();
}

void VehicleCountUpgradeSystem::onStart() {
  coll = gameObject().getComponent<tl::Collider>();
  fadeWheel(kDimAlpha, 0.01f);
  checkGate();
}

void VehicleCountUpgradeSystem::fadeWheel(float alpha, float seconds) {
  tl::Image* image = wheelImage.tryGet();
  if (!image) return;
  // The tween can outlast the image, so both callbacks hold a reference and look it up again at
  // each step instead of keeping the raw pointer.
  tl::Ref<tl::Image> wheel(image);
  tl::tween::tweenFade(
      *image, [wheel] { return wheel.tryGet() ? wheel->color : tl::Color{}; },
      [wheel](tl::Color c) {
        if (auto* i = wheel.tryGet()) i->color = c;
      },
      alpha, seconds);
}

// Called at start and then while the pad is locked, so an open pad is not gated again by rank,
// only by the pub test in onFrame.
void VehicleCountUpgradeSystem::checkGate() {
  const bool open = rankOf(_spawnController) > rankLvlUnlock - 2;
  isLockedUpgrading = !open;
  if (tl::GameObject* price = vehiclePrice.tryGet()) price->setActive(open);
}

void VehicleCountUpgradeSystem::onFrame() {
  if (!facilities::PubUnlockController::isUnlockedPub) {
    isLockedUpgrading = true;
    if (tl::GameObject* price = vehiclePrice.tryGet()) price->setActive(false);
    return;
  }
  // The frame that opens the gate also returns here, so a release counts from the next frame at
  // the earliest.
  if (isLockedUpgrading) {
    checkGate();
    return;
  }
  checkRelease();
  // A one-time request: the flag is cleared as it is served, and the gauge then shows the stored
  // fill value.
  if (isCurrentUpgradingButton) {
    isCurrentUpgradingButton = false;
    if (tl::Image* gauge = fillUpgradeImage.tryGet()) gauge->setFillAmount(currentFillImage);
    fadeWheel(kDimAlpha, 0.1f);
  }
  tl::Collider* c = coll.tryGet();
  if (!isUpgraded && c && !c->enabled()) {
    isUpgraded = true;
    fadeWheel(1, 0.25f);
  }
}

void VehicleCountUpgradeSystem::onDisable() {
  // Only a pad switched off in play; a level that unloads leaves the saved gauge alone.
  if (destroying()) return;
  tl::Collider* c = coll.tryGet();
  // A disabled trigger means the pad is bought or not the current one, so its gauge must not
  // overwrite the shared saved value.
  if (!c || !c->enabled()) return;
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) SetCurrentFillImage(gauge->fillAmount());
  // The hook stays: the spawner subscribed once, at its start, and every pad of the level pays
  // through it. Only this pad's own payment run stops.
  if (isUpgrading) {
    // Cleared before the hook is raised, so tokensMayFly() is already false when the subscribers
    // run.
    isUpgrading = false;
    isReadyToPress = false;
    raise(false);
  }
}

void VehicleCountUpgradeSystem::raise(bool isWorking) {
  UpgradeVehicleSystem(isWorking, moneySucker.tryGet(), fillUpgradeImage.tryGet(), coll.tryGet());
}

bool VehicleCountUpgradeSystem::tokensMayFly() const {
  return game::GunMoneySystem::CountOfGunMoney() > 0 && !UnitSpawnController::isVehicleLimit && isUpgrading;
}

}  // namespace army
