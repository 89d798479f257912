/*
 * Points a screen arrow at a flag outside the camera's view and hides it while the flag is in
 * view. onStart collects the arrow's own parts, the leader and the camera, and setFlag may come
 * before or after it. Each frame onFrame either hides the image or turns it and places it near the
 * leader, on the flag's side.
 */
#include "territory/ArrowUIForFlag.h"

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace territory {

game::StaticHook<void(tl::GameObject*)> ArrowUIForFlag::GetFlagObjects;

namespace {
const bool registered = [] {
  // The reset installs a handler that does nothing in place of the one set during the run.
  tl::statics::registerReset("ArrowUIForFlag.GetFlagObjects", [] { ArrowUIForFlag::GetFlagObjects.reset([](tl::GameObject*) {}); });
  return true;
}();
}  // namespace

void ArrowUIForFlag::setFlag(tl::GameObject* pole) {
  flag = pole;
  // Before the start only the flag is stored, and onStart then takes its parts.
  if (started()) takeFlagParts();
}

void ArrowUIForFlag::takeFlagParts() {
  tl::GameObject* pole = flag.tryGet();
  flagRenderer = pole ? pole->getComponent<tl::MeshRenderer>() : nullptr;
  objCollider = pole ? pole->getComponent<tl::Collider>() : nullptr;
}

bool ArrowUIForFlag::imageShown() const {
  const tl::Image* image = _renderer.tryGet();
  return image && image->enabled();
}

void ArrowUIForFlag::onStart() {
  _rectTransformArrow = getComponent<tl::Rect>();
  takeFlagParts();
  _renderer = getComponent<tl::Image>();
  player = scene().findWithTag("PlayerLeader");
  cam = tl::Camera::main(scene());
  if (auto* image = _renderer.tryGet()) image->setEnabled(false);
}

void ArrowUIForFlag::onFrame() {
  tl::Image* image = _renderer.tryGet();
  tl::Rect* rect = _rectTransformArrow.tryGet();
  tl::GameObject* pole = flag.tryGet();
  tl::GameObject* leader = player.tryGet();
  if (!cam) cam = tl::Camera::main(scene());
  tl::Camera* camera = cam.tryGet();
  if (!image || !rect) return;
  // Without a flag, a leader or a camera there is nothing to point at.
  if (!pole || !leader || !camera) {
    image->setEnabled(false);
    return;
  }
  planes = camera->frustumPlanes();
  const tl::Collider* collider = objCollider.tryGet();
  // A pole without a collider is tested as a small box around its position.
  const tl::Bounds box = collider ? collider->worldBounds() : tl::Bounds{pole->position(), tl::Vec3(0.5f)};
  if (tl::testPlanesAabb(planes, box)) {
    image->setEnabled(false);
    return;
  }
  image->setEnabled(true);
  const tl::Vec3 s = camera->worldToScreenPoint(pole->position());
  const tl::Vec3 a = rect->screenPosition();
  tl::Vec2 away(a.x - s.x, a.y - s.y);
  // A flag behind the camera projects through the middle of the screen to the other side.
  if (s.z < 0) away = -away;
  // Too short a vector has no direction and could not be normalised, so the arrow keeps its last
  // pose.
  if (glm::dot(away, away) < 1e-8f) return;
  // The arrow's up axis points away from the flag: with the flag at (900, 500) and the arrow at
  // (500, 500), away is (-400, 0).
  rect->setUp(away);
  const tl::Vec2 unit = glm::normalize(away);
  // Subtracting the away direction moves the point from the leader toward the flag; screen x and y
  // serve as world x and y, and the leader's z is kept.
  const tl::Vec3 point = leader->position() - kDistanceFromLeader * tl::Vec3(unit.x, unit.y, 0);
  const tl::Vec3 at = camera->worldToScreenPoint(point);
  arrowNewPos = tl::Vec2(at.x, at.y);
  rect->setScreenPosition(arrowNewPos);
}

}  // namespace territory
