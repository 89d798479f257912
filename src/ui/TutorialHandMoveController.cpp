/*
 * Guides a new player with a hand image that slides across the screen toward the next goal: the
 * money, the pub, the attack zone, then the count pad. Each frame projects world positions to the
 * screen and moves through the steps by flags that are set once and not taken back here
 * (`isMoving`, `isAttacked`, `isShowingCountUnitUpgrade`). Reaching the maximum unit count ends
 * the tutorial and saves that, and later starts then go straight to `Done`.
 */
#include "ui/TutorialHandMoveController.h"

#include <algorithm>

#include "army/UnitsCountupgradeSystem.h"
#include "economy/LevelWallets.h"
#include "facilities/PubUnlockController.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "player/ArmyAttackController.h"
#include "territory/ConquerBaseContoller.h"
#include "ui/ClickTutoralUi.h"

namespace game {

namespace {
// An unset reference is skipped, so callers can switch optional objects without checking them.
void setActive(const tl::Ref<tl::GameObject>& o, bool active) {
  if (tl::GameObject* object = o.tryGet()) object->setActive(active);
}
// The object is there to lead to: not destroyed and not put away.
bool present(const tl::Ref<tl::GameObject>& o) {
  const tl::GameObject* object = o.tryGet();
  return object && object->activeInHierarchy();
}
}  // namespace

// A missing key reads as 0, which counts as not completed.
bool TutorialHandMoveController::completedBefore() { return savedState().get(keys::TutorialHandDone, 0) == 1; }

void TutorialHandMoveController::onStart() {
  rect_ = getComponent<tl::Rect>();
  if (tl::GameObject* arrow = arrowForNavigation.tryGet()) arrowRect_ = arrow->getComponent<tl::Rect>();
  // The hand's authored place is recorded before anything moves it; the money step returns the
  // hand there after each pass.
  if (tl::Rect* r = rect_.tryGet()) {
    const tl::Vec3 at = r->screenPosition();
    firstPos = {at.x, at.y};
  }
  if (tl::GameObject* pub = buyHouseObj.tryGet()) baseUnlockController = pub->getComponentInChildren<facilities::PubUnlockController>(true);
  if (tl::GameObject* zone = attackButtonObj.tryGet()) _armyAttackController = zone->getComponentInChildren<player::ArmyAttackController>(true);
  if (tl::GameObject* pad = upgradeCountObj.tryGet()) {
    _unitsCountupgradeSystem = pad->getComponentInChildren<army::UnitsCountupgradeSystem>(true);
    _renderer = pad->getComponentInChildren<tl::MeshRenderer>(true);
  }
  // Both arrows are put away before the saved result is checked, so a completed tutorial leaves
  // neither on screen.
  setActive(arrowForNavigation, false);
  setActive(arrowForCountUpgrade, false);
  if (completedBefore()) {
    phase_ = Phase::Done;
    setHandShown(false);
    return;
  }
  if (!buyHouseObj || !attackButtonObj || !upgradeCountObj || !player || !image)
    tl::log::warning("TutorialHandMoveController on '" + gameObject().name() +
                     "': buyHouseObj, attackButtonObj, upgradeCountObj, player and image must all be set");
}

tl::Vec2 TutorialHandMoveController::screenOf(const tl::Vec3& world) const {
  const tl::Camera* camera = tl::Camera::main(scene());
  if (!camera) return {0, 0};
  const tl::Vec3 s = camera->worldToScreenPoint(world);
  return {s.x, s.y};
}

void TutorialHandMoveController::placeHand(const tl::Vec2& at) {
  if (tl::Rect* r = rect_.tryGet()) r->setScreenPosition(at);
}

void TutorialHandMoveController::setHandShown(bool shown) {
  if (tl::Image* i = image.tryGet()) i->setEnabled(shown);
}

// Moves the hand in a straight line from the leader to `target`, with `t` as the calling step's
// own timer. The starting point is the current `playerPos`, so the path follows a walking leader.
// With a duration of 2 s and `t` at 0.5, the hand is a quarter of the way. When time is up it goes
// to `reset` and the pass begins again; a duration of zero also returns there, before the
// division.
void TutorialHandMoveController::slide(float& t, const tl::Vec2& target, const tl::Vec2& reset) {
  t += engine().time().deltaTime();
  if (t >= lerpDuration) {
    t = 0;
    placeHand(reset);
    return;
  }
  const float f = std::clamp(t / lerpDuration, 0.0f, 1.0f);
  placeHand(playerPos + (target - playerPos) * f);
}

void TutorialHandMoveController::pointArrowAtPad() {
  tl::Rect* arrow = arrowRect_.tryGet();
  const tl::GameObject* pad = upgradeCountObj.tryGet();
  const tl::GameObject* leader = player.tryGet();
  if (!arrow || !pad || !leader || !present(arrowForNavigation)) return;
  const tl::Vec2 s = screenOf(pad->position());
  const tl::Vec3 a = arrow->screenPosition();
  const tl::Vec2 d(a.x - s.x, a.y - s.y);
  // A vector this short gives no usable direction and could not be normalised reliably.
  if (glm::length(d) < 1e-3f) return;
  // The arrow is drawn pointing along its down direction: up away from the pad points it there.
  arrow->setUp(d);
  // `d` runs from the pad to the arrow, so subtracting it sets the arrow `kArrowRadius` from the
  // leader on the pad's side: for d = (0, 50) only y changes, by minus the radius.
  arrowNewPos = screenOf(leader->position()) - glm::normalize(d) * kArrowRadius;
  arrow->setScreenPosition(arrowNewPos);
}

void TutorialHandMoveController::leadToPad() {
  tl::GameObject* pad = upgradeCountObj.tryGet();
  const tl::GameObject* leader = player.tryGet();
  if (!pad || !leader) return;
  if (tl::MeshRenderer* r = _renderer.tryGet())
    r->setEnabled(glm::length(leader->position() - pad->position()) <= kPadShowDistance);
  const tl::MeshRenderer* r = _renderer.tryGet();
  // A missing renderer counts as off screen, which keeps the navigation arrow up in place of the
  // pad's own arrow.
  const bool padOnScreen = r && r->isVisible();
  setActive(arrowForNavigation, !padOnScreen);
  setActive(arrowForCountUpgrade, padOnScreen);
  setHandShown(false);
  upgradeCountPos = screenOf(pad->position());
  slide(timeElapsedSecond, upgradeCountPos, playerPos);
}

void TutorialHandMoveController::showClickHint(bool shown) {
  // Only on a change: a start begins the hint's half-second wait again.
  if (shown == clickHintShown_) return;
  clickHintShown_ = shown;
  if (ClickTutoralUi* hint = attackClickHint.tryGet()) hint->Show(shown);
}

void TutorialHandMoveController::finish() {
  phase_ = Phase::Done;
  setHandShown(false);
  setActive(arrowForNavigation, false);
  setActive(arrowForCountUpgrade, false);
  showClickHint(false);
  // `leadToPad` may have hidden the pad because the leader was far away. No later frame would show
  // it again, as `Done` ends the frame check early.
  if (tl::MeshRenderer* r = _renderer.tryGet()) r->setEnabled(true);
  savedState().set(keys::TutorialHandDone, 1);
}

void TutorialHandMoveController::onFrame() {
  if (phase_ == Phase::Done) return;
  const tl::GameObject* leader = player.tryGet();
  if (!leader) return;
  pointArrowAtPad();
  // Refreshed before any slide below, since each slide starts from this point.
  playerPos = screenOf(leader->position());

  if (!isMoving) {
    if (const tl::GameObject* money = moneyObj.tryGet(); money && money->activeInHierarchy()) {
      phase_ = Phase::Dollar;
      moneyPos = screenOf(money->position());
      setHandShown(true);
      slide(timeElapsed, moneyPos, firstPos);
      return;
    }
    // Reached once the money object is inactive, gone or was not set. Money that appears later
    // does not bring this step back.
    isMoving = true;
  }

  if (!isAttacked) {
    const facilities::PubUnlockController* pub = baseUnlockController.tryGet();
    const bool pubOpened = pub && pub->Opened() == 1;
    // Stays null in the frame the attack starts, so the hand is not moved after being hidden.
    const tl::GameObject* target = nullptr;
    if (pubOpened) {
      if (player::ArmyAttackController::IsAttackStarted()) {
        tl::log::info("!ISATTACKED!");
        setHandShown(false);
        showClickHint(false);
        isAttacked = true;
        phase_ = Phase::WaitForBase;
      } else {
        phase_ = Phase::Attack;
        target = attackButtonObj.tryGet();
        showClickHint(true);
      }
    } else {
      phase_ = Phase::Pub;
      target = buyHouseObj.tryGet();
    }
    if (target) {
      attackButtonPos = screenOf(target->position());
      slide(timeElapsedThird, attackButtonPos, playerPos);
    }
  }
  if (!isAttacked) return;

  const territory::ConquerBaseContoller* base = _conquerBaseContoller.tryGet();
  // The balance has to be high enough only once: the flag then holds the step, even if the money
  // is spent before the pad is reached.
  if (base && base->IsConquered() && MoneyManager::CountOfMoney() >= kMoneyForCountPad && !isShowingCountUnitUpgrade) {
    isShowingCountUnitUpgrade = true;
    phase_ = Phase::CountPad;
    setHandShown(true);
  }
  // Checked whether or not the pad step has begun, so a player who reaches the maximum without
  // guidance also completes the tutorial.
  if (army::UnitsCountupgradeSystem::isForCurrentLvlMaxed) {
    finish();
    return;
  }
  if (isShowingCountUnitUpgrade) leadToPad();
}

}  // namespace game
