/*
 * Goals are collected at start, and after each frame refresh() picks one of them, caches its point
 * and height, and places the beacon and the arrow from that cache. The kind of level, found while
 * collecting, decides whether the choice goes by distance alone or by the army's attack order
 * first. References are looked up again at each use, so a goal that has gone is skipped. The
 * hide() call is the common way out whenever there is nothing to show.
 */
#include "territory/NextGoalMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/SharedFacts.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "player/AttackRootController.h"
#include "territory/BanditSpawnController.h"
#include "territory/CaptureTriggerHandler.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/WinConditionController.h"
#include "territory/WinConditionsController.h"

namespace territory {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float flatDistance(const tl::Vec3& a, const tl::Vec3& b) { return glm::length(tl::Vec2(a.x - b.x, a.z - b.z)); }

// Where the gang has to go: a barracks' capture circle, a base's building.
tl::Vec3 pointOf(const tl::GameObject& goal) {
  // The tests go from the most exact point to the least: the capture circle, then a barracks'
  // first child, then a base's active building, and last the goal's own position.
  if (const auto* b = goal.getComponent<BanditSpawnController>()) {
    if (const CaptureTriggerHandler* circle = b->captureTriggerHandler()) return circle->gameObject().position();
    if (goal.childCount() > 0) return goal.child(0)->position();
  }
  if (const auto* base = goal.getComponent<ConquerBaseContoller>())
    if (const tl::GameObject* building = base->activeBuilding()) return building->position();
  return goal.position();
}

// The top of the goal's solid parts (its building), or its own height without any.
float topOf(const tl::GameObject& goal, float fallback) {
  // Starting from the fallback means the result is never below it. A box centred at height 2 with
  // a half height of 3 raises it to 5; triggers are skipped because they are volumes, not solid
  // parts.
  float top = fallback;
  for (const tl::Collider* c : goal.getComponentsInChildren<tl::Collider>()) {
    if (c->isTrigger || !c->enabled()) continue;
    const tl::Bounds box = c->worldBounds();
    top = std::max(top, box.center.y + box.extents.y);
  }
  return top;
}

}  // namespace

bool NextGoalMarker::beaconShown() const {
  const tl::GameObject* b = beacon_.tryGet();
  return b && b->activeSelf();
}

bool NextGoalMarker::arrowShown() const {
  const tl::Image* image = arrowImage.tryGet();
  return image && image->enabled();
}

void NextGoalMarker::onStart() {
  arrowRect = getComponent<tl::Rect>();
  arrowImage = getComponent<tl::Image>();
  leader = scene().findWithTag("PlayerLeader");
  camera = tl::Camera::main(scene());
  // The beacon starts inactive and placeBeacon() switches it on once it has a position, so it is
  // never seen at this object's own place.
  if (beacon) {
    tl::GameObject& made = beacon.instantiate(scene(), gameObject().position());
    made.setActive(false);
    beacon_ = &made;
  }
  gatherGoals();
  hide();
}

void NextGoalMarker::gatherGoals() {
  attackOrder.clear();
  bases.clear();
  barracks.clear();
  // Finding this controller settles the mode for the whole level. The early return leaves
  // attackOrder and bases empty, and chooseGoal() then looks at barracks only.
  if (auto* win = scene().findObjectOfType<WinConditionsController>()) {
    barracksLevel = true;
    for (BanditSpawnController* b : win->gameObject().getComponentsInChildren<BanditSpawnController>()) barracks.emplace_back(b);
    return;
  }
  barracksLevel = false;
  if (auto* army = scene().findObjectOfType<player::AttackRootController>()) attackOrder = army->enemyBases;
  // With a win controller only its direct children count, the same set its win check uses. Without
  // one, every base in the scene is a candidate.
  if (auto* win = scene().findObjectOfType<WinConditionController>()) {
    for (tl::GameObject* child : win->gameObject().children())
      if (auto* base = child->getComponent<ConquerBaseContoller>()) bases.emplace_back(base);
  } else {
    for (ConquerBaseContoller* base : scene().findObjectsOfType<ConquerBaseContoller>()) bases.emplace_back(base);
  }
}

// Picks the nearest barracks not held by the player, but keeps the one already shown unless
// another is nearer by at least kSwitchMargin. With the shown one 10 units away, a rival at 8
// leaves it in place (10 - 8 < 3), while a rival at 7 takes over.
tl::GameObject* NextGoalMarker::nearestBarracks(const tl::Vec3& from) const {
  tl::GameObject* shown = goal_.tryGet();
  tl::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  float shownDistance = std::numeric_limits<float>::max();
  for (const auto& ref : barracks) {
    const BanditSpawnController* b = ref.tryGet();
    if (!b || !b->gameObject().activeInHierarchy() || b->CurrentBarracksOwner() == BarracksOwner::Player) continue;
    const float d = flatDistance(from, pointOf(b->gameObject()));
    if (&b->gameObject() == shown) shownDistance = d;
    if (d < bestDistance) {
      bestDistance = d;
      best = &b->gameObject();
    }
  }
  // shownDistance is still the maximum when the shown barracks was skipped in the loop, for
  // example because the player has just taken it, so a captured goal is never held on to by the
  // margin.
  if (shownDistance < std::numeric_limits<float>::max() && shownDistance - bestDistance < kSwitchMargin) return shown;
  return best;
}

tl::GameObject* NextGoalMarker::chooseGoal() const {
  const tl::GameObject* from = leader.tryGet();
  if (barracksLevel) return from ? nearestBarracks(from->position()) : nullptr;
  // The list order decides here, not distance, so this part works even without a leader. The
  // nearest-base search below is reached only when no listed base is left to take.
  for (const auto& ref : attackOrder)
    if (game::EnemyBase* base = ref.tryGet(); base && !base->IsConquered() && base->gameObject().activeInHierarchy())
      return &base->gameObject();
  if (!from) return nullptr;
  tl::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : bases) {
    ConquerBaseContoller* base = ref.tryGet();
    if (!base || base->IsConquered() || !base->gameObject().activeInHierarchy()) continue;
    const float d = flatDistance(from->position(), pointOf(base->gameObject()));
    if (d < bestDistance) {
      bestDistance = d;
      best = &base->gameObject();
    }
  }
  return best;
}

void NextGoalMarker::takeGoal(tl::GameObject* next) {
  // The point and the top are measured only when the goal changes, which spares the collider walk
  // on other frames. It also means the marker does not follow a goal that moves while it is being
  // shown.
  if (next == goal_.tryGet()) return;
  goal_ = next;
  if (!next) return;
  goalPoint_ = pointOf(*next);
  goalTop = topOf(*next, goalPoint_.y);
}

void NextGoalMarker::onAfterFrame() { refresh(); }

void NextGoalMarker::refresh() {
  if (game::currentGameState != game::GameState::Game) {
    hide();
    return;
  }
  takeGoal(chooseGoal());
  if (!goal_) {
    hide();
    return;
  }
  placeBeacon();
  // A pop-up that stops the game (the new-rank one) has the screen: the arrow waits under it.
  if (engine().time().timeScale() <= 0) {
    if (tl::Image* image = arrowImage.tryGet()) image->setEnabled(false);
    return;
  }
  placeArrow();
}

void NextGoalMarker::placeBeacon() {
  tl::GameObject* b = beacon_.tryGet();
  if (!b) return;
  // The floor of 0.05 s keeps a zero or negative period from level data out of the division below.
  const double period = std::max(beaconBobPeriod, 0.05f);
  const double phase = std::fmod(engine().time().time(), period) / period;
  // 1 - cos runs from 0 to 2, so half of it times beaconBob runs from 0 to the full bob. With a
  // bob of 0.8 the rise is 0 at phase 0, 0.4 at a quarter and 0.8 at the half, and it never dips
  // into the clearance.
  const float rise = beaconBob * 0.5f * static_cast<float>(1 - std::cos(phase * kTwoPi));
  b->setPosition({goalPoint_.x, goalTop + beaconClearance + rise, goalPoint_.z});
  if (!b->activeSelf()) b->setActive(true);
}

void NextGoalMarker::placeArrow() {
  tl::Image* image = arrowImage.tryGet();
  tl::Rect* rect = arrowRect.tryGet();
  // The camera may be missing at start or be replaced later, so an empty reference is looked up
  // again.
  if (!camera) camera = tl::Camera::main(scene());
  const tl::Camera* cam = camera.tryGet();
  if (!image || !rect) return;
  if (!cam) {
    image->setEnabled(false);
    return;
  }
  const tl::Vec2 screen = tl::Input::of(engine()).screenSize();
  const tl::Canvas* canvas = rect->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The band the arrow stays in; on a screen too small for the insets it shrinks to the middle.
  const float left = std::min(edgeInset * scale, screen.x * 0.5f);
  const float right = std::max(screen.x - edgeInset * scale, left);
  const float bottom = std::min(edgeInset * scale, screen.y * 0.5f);
  const float top = std::max(screen.y - topInset * scale, bottom);

  // A goal anywhere on the screen needs no arrow: its marker is in view.
  const float margin = kOnScreenMargin * scale;
  const tl::Vec3 s = cam->worldToScreenPoint(goalPoint_);
  if (s.z > cam->nearClip && s.x >= margin && s.x <= screen.x - margin && s.y >= margin && s.y <= screen.y - margin) {
    image->setEnabled(false);
    return;
  }
  // The way to the goal from the middle of the band. A goal behind the camera has no screen
  // point; its side is that of the camera-space offset, which is also where it would come into
  // view when the camera turns.
  const tl::Vec2 middle((left + right) * 0.5f, (bottom + top) * 0.5f);
  tl::Vec2 way;
  if (s.z > cam->nearClip) {
    way = tl::Vec2(s.x, s.y) - middle;
  } else {
    const tl::GameObject& eye = cam->gameObject();
    const tl::Vec3 local = glm::inverse(eye.rotation()) * (goalPoint_ - eye.position());
    way = tl::Vec2(local.x, local.y);
  }
  // A goal in line with the middle gives no direction. Pointing down instead keeps a zero vector
  // out of setUp() and gives the reach below a real edge to meet.
  if (glm::dot(way, way) < 1e-8f) way = tl::Vec2(0, -1);
  // Each reach is the factor that stretches the way to a side of the band, and the smaller one
  // meets its side first. With the default insets on a 1080 x 1920 screen at scale 1, the band is
  // 90..990 by 90..1600 and its middle is (540, 845). A goal at (1440, 1045) gives the way (900,
  // 200), reaches of 0.5 and 3.775, and an arrow at (990, 945).
  const float reachX = way.x > 0 ? (right - middle.x) / way.x : way.x < 0 ? (left - middle.x) / way.x : std::numeric_limits<float>::max();
  const float reachY = way.y > 0 ? (top - middle.y) / way.y : way.y < 0 ? (bottom - middle.y) / way.y : std::numeric_limits<float>::max();
  const float reach = std::min(reachX, reachY);
  image->setEnabled(true);
  rect->setScreenPosition(middle + way * reach);
  // The arrow's head is along its down direction.
  rect->setUp(-way);
}

// goal_ is left as it is, so when play resumes the same barracks still has the benefit of the
// switching margin.
void NextGoalMarker::hide() {
  if (tl::Image* image = arrowImage.tryGet()) image->setEnabled(false);
  if (tl::GameObject* b = beacon_.tryGet(); b && b->activeSelf()) b->setActive(false);
}

// The beacon is an object of its own in the scene, so it has to be switched off here along with
// the arrow.
void NextGoalMarker::onDisable() { hide(); }

}  // namespace territory
