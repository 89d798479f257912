/*
 * Runs the frame side of a pad whose payment is carried out by whatever handles its static hook.
 * The saved gauge value is loaded on creation, put on the gauge at start, and from then on read
 * back from the gauge and saved. The static maxed flag, set from outside, swaps the labels and
 * stops the tokens.
 */
#include "army/UnitsCountupgradeSystem.h"

#include "army/UnitSpawnController.h"
#include "economy/LevelWallets.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphics.h"

namespace army {

namespace {
// The bool only gives the lambda a reason to run during static initialization.
const bool registered = [] {
  tl::statics::registerReset("UnitsCountupgradeSystem", [] {
    UnitsCountupgradeSystem::isForCurrentLvlMaxed = false;
    UnitsCountupgradeSystem::UpgradeSystem.reset();
  });
  return true;
}();
}  // namespace

void UnitsCountupgradeSystem::SetCurrentFillImage(float value) {
  currentFillImage = value;
  game::savedState().set(keys::FillImageUpgradeCountUnit, value);
}

void UnitsCountupgradeSystem::onCreate() {
  isForCurrentLvlMaxed = false;
  UpgradeSystem.reset();
  currentFillImage = game::savedState().get(keys::FillImageUpgradeCountUnit, 0.0f);
}

void UnitsCountupgradeSystem::onStart() {
  isForCurrentLvlMaxed = false;
  // Must precede the first onFrame, which copies the gauge into the saved value and would
  // otherwise overwrite stored progress.
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) gauge->setFillAmount(currentFillImage);
}

void UnitsCountupgradeSystem::showMaxed() {
  if (!isForCurrentLvlMaxed) return;
  if (tl::GameObject* price = textMoney.tryGet()) price->setActive(false);
  if (tl::GameObject* max = textMaxUpgradeForLvl.tryGet()) max->setActive(true);
}

void UnitsCountupgradeSystem::onFrame() {
  showMaxed();
  checkRelease();
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) SetCurrentFillImage(gauge->fillAmount());
}

void UnitsCountupgradeSystem::raise(bool isWorking) { UpgradeSystem(isWorking, moneySucker.tryGet(), fillUpgradeImage.tryGet()); }

// Gates only the flying tokens; raise does not consult it.
bool UnitsCountupgradeSystem::tokensMayFly() const {
  return game::MoneyManager::CountOfMoney() > 0 && !UnitSpawnController::isUnitLimit && isUpgrading && !isForCurrentLvlMaxed;
}

}  // namespace army
