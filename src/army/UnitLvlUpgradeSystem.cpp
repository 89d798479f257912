/*
 * Runs the pad's side of the unit-level upgrade: it forwards start and stop to the army spawner
 * and keeps the gauge's fill in the save. The gauge itself is the source of the progress; the
 * spawner moves it and onFrame copies it back.
 */
#include "army/UnitLvlUpgradeSystem.h"

#include "army/UnitSpawnController.h"
#include "economy/LevelWallets.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"

namespace army {

namespace {
const bool registered = [] {
  tl::statics::registerReset("UnitLvlUpgradeSystem", [] { UnitLvlUpgradeSystem::UpgradeUnitLvl.reset(); });
  return true;
}();
}  // namespace

void UnitLvlUpgradeSystem::SetCurrentFillImageUnitLvl(float value) {
  currentFillImageUnitLvl = value;
  game::savedState().set(keys::FillImageUpgradeUnitLvl, value);
}

void UnitLvlUpgradeSystem::onCreate() {
  // The army spawner adds its handler in onStart, so the reset belongs here; a later one would
  // drop that handler.
  UpgradeUnitLvl.reset();
  currentFillImageUnitLvl = game::savedState().get(keys::FillImageUpgradeUnitLvl, 0.0f);
}

void UnitLvlUpgradeSystem::onStart() {
  // The saved fill must reach the gauge before the first onFrame, which would otherwise save the
  // gauge's initial fill over it.
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) gauge->setFillAmount(currentFillImageUnitLvl);
}

void UnitLvlUpgradeSystem::onFrame() {
  checkRelease();
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) SetCurrentFillImageUnitLvl(gauge->fillAmount());
}

void UnitLvlUpgradeSystem::raise(bool isWorking) { UpgradeUnitLvl(isWorking, moneySucker.tryGet(), fillUpgradeImage.tryGet()); }

bool UnitLvlUpgradeSystem::tokensMayFly() const {
  return game::GunMoneySystem::CountOfGunMoney() > 0 && !UnitSpawnController::isLvlUnitMaxed && isUpgrading;
}

void UnitLvlUpgradeSystem::sendToken(tl::GameObject& leader) {
  if (guns.empty()) return;
  const tl::TemplateRef& gun = guns[static_cast<size_t>(engine().random().range(0, static_cast<int>(guns.size())))];
  if (!gun) return;
  tl::GameObject& made = gun.instantiate(scene(), leader.localPosition() + tl::Vec3(0, 2, -1.25f));
  made.setLocalScale(tl::Vec3(kGunTokenScale));
  flyToPad(made);
}

}  // namespace army
