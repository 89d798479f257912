/*
 * Runs the tutorial as a sequence read afresh each frame from which purchase zones are active:
 * weapon house first, then launcher, then finish. onFrame refreshes the targets' screen positions,
 * picks one and passes it to aimAt, which moves the hand. isAdded marks that the money was granted
 * and must be set before finish may run; done_ then stops onFrame for good. The saved flag lets
 * onStart skip the tutorial in later loads.
 */
#include "attacks/TutorialRocketLauncher.h"

#include "framework/SharedFacts.h"

#include <limits>

#include <glm/common.hpp>

#include "economy/LevelWallets.h"
#include "facilities/PayZone.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace attacks {

namespace {
bool shown(const tl::Ref<tl::GameObject>& o) {
  const tl::GameObject* object = o.tryGet();
  return object && object->activeInHierarchy();
}
// Moves the rectangle back inside a window of `screen` pixels where it reaches out of it: a target
// off the view is led to from the window's edge.
void keepOnScreen(tl::Rect& r, const tl::Vec2& screen) {
  // A window without a size gives nothing to clamp against.
  if (screen.x <= 0 || screen.y <= 0) return;
  tl::Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const tl::Vec2& c : r.screenCorners()) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  tl::Vec2 shift(0);
  for (int axis = 0; axis < 2; ++axis) {
    // With corners from x = -30 to 50 the shift is +30. A rectangle reaching out on both sides is
    // aligned to the low edge, as only one branch runs.
    if (lo[axis] < 0) shift[axis] = -lo[axis];
    else if (hi[axis] > screen[axis]) shift[axis] = screen[axis] - hi[axis];
  }
  if (shift == tl::Vec2(0)) return;
  const tl::Vec3 at = r.screenPosition();
  r.setScreenPosition(tl::Vec2(at.x, at.y) + shift);
}
}  // namespace

bool TutorialRocketLauncher::completedBefore() { return game::savedState().get(keys::TutorialRocketDone, 0) == 1; }

void TutorialRocketLauncher::onStart() {
  _rectTransform = getComponent<tl::Rect>();
  // The hand's place at the start is its home: each sweep begins there, and screenOf falls back to
  // it when there is no main camera.
  if (const tl::Rect* r = _rectTransform.tryGet()) {
    const tl::Vec3 at = r->screenPosition();
    firstPos = {at.x, at.y};
  }
  setHandShown(false);
  sceneNumber = scene().buildIndex();
  if (!buyRocketObj || !buyWeaponHouseObj || !image)
    tl::log::warning("TutorialRocketLauncher on '" + gameObject().path() +
                     "': buyRocketObj, buyWeaponHouseObj and image must all be set");
  if (sceneNumber == kTutorialScene && completedBefore()) {
    // Done in an earlier load: no grant, no wall, the pads as they are.
    done_ = true;
    setWall(false);
  }
}

tl::Vec2 TutorialRocketLauncher::screenOf(const tl::GameObject& o) const {
  const tl::Camera* camera = tl::Camera::main(scene());
  if (!camera) return firstPos;
  const tl::Vec3 s = camera->worldToScreenPoint(o.position());
  return {s.x, s.y};
}

void TutorialRocketLauncher::setHandShown(bool on) {
  if (tl::Image* i = image.tryGet()) i->setEnabled(on);
}

void TutorialRocketLauncher::setColliders(bool on) {
  for (const tl::Ref<tl::Collider>& c : colliders)
    if (tl::Collider* collider = c.tryGet()) collider->setEnabled(on);
}

void TutorialRocketLauncher::setWall(bool up) {
  if (tl::GameObject* w = wall.tryGet()) w->setActive(up);
}

tl::Vec2 TutorialRocketLauncher::launcherTarget() const {
  const tl::GameObject* rocket = buyRocketObj.tryGet();
  const auto* zone = rocket ? rocket->getComponent<facilities::PayZone>() : nullptr;
  // The pub is a target only while its own zone is shown; otherwise the hand points at the
  // launcher's zone even if that is locked.
  if (zone && zone->IsLockedUpgrading() && shown(buyPubObj)) return screenOf(*buyPubObj);
  return rocketPos;
}

void TutorialRocketLauncher::aimAt(const tl::Vec2& target) {
  tl::Rect* r = _rectTransform.tryGet();
  // Hidden with no money, and off play (the finish screens, a pop-up's own game state).
  if (game::MoneyManager::CountOfMoney() <= 0 || !r || game::currentGameState != game::GameState::Game) {
    setHandShown(false);
    return;
  }
  setHandShown(true);
  // Each step covers a share of the distance still left, not of the whole way. With lerpDuration
  // 1.75, the share is 0 at the start, 0.2 at 0.35 s and nears 1 at the end. A lerpDuration of 0
  // takes the other branch, so it is never divided by.
  if (timeElapsed < lerpDuration) {
    const tl::Vec3 at = r->screenPosition();
    const tl::Vec2 current(at.x, at.y);
    r->setScreenPosition(current + (target - current) * (timeElapsed / lerpDuration));
    timeElapsed += engine().time().deltaTime();
  } else {
    r->setScreenPosition(firstPos);
    timeElapsed = 0;
  }
  // The clamped position is where the next frame's step starts from.
  keepOnScreen(*r, tl::Input::of(engine()).screenSize());
}

void TutorialRocketLauncher::finish() {
  done_ = true;
  setWall(false);
  setHandShown(false);
  setColliders(true);
  game::savedState().set(keys::TutorialRocketDone, 1);
  tl::log::info("rocket tutorial: the yard is open");
}

void TutorialRocketLauncher::onFrame() {
  if (done_) return;
  // Taken again every frame, since a zone's place on the screen shifts as the camera moves.
  if (const tl::GameObject* rocket = buyRocketObj.tryGet()) rocketPos = screenOf(*rocket);
  if (const tl::GameObject* house = buyWeaponHouseObj.tryGet()) buyWeaponPos = screenOf(*house);
  const bool houseForSale = shown(buyWeaponHouseObj);
  const bool launcherForSale = shown(buyRocketObj);

  if (sceneNumber == kTutorialScene) {
    // isAdded makes the grant happen once per load. The money is set to 350, not raised by it, so
    // whatever the player had before is replaced.
    if (!isAdded && (houseForSale || launcherForSale)) {
      isAdded = true;
      game::MoneyManager::SetCountOfMoney(kTutorialMoney);
      setColliders(false);
    }
    // While both zones are shown the house wins, so the launcher becomes the target only after the
    // house is bought.
    if (houseForSale) {
      setWall(true);
      aimAt(buyWeaponPos);
    } else if (!launcherForSale) {
      if (isAdded) finish();  // a load that never gave the grant has nothing to end
      else setHandShown(false);
    } else {
      setWall(true);
      aimAt(launcherTarget());
    }
    return;
  }
  // Other levels get no grant, wall or trigger changes, and the hand waits until the weapon
  // house's zone is gone.
  if (houseForSale) return;
  if (!launcherForSale) {
    setHandShown(false);
    return;
  }
  aimAt(launcherTarget());
}

}  // namespace attacks
