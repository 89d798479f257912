/*
 * Pans an object over the ground by the pointer's shift between frames, measured in screen
 * fractions so that resolution does not matter. The start and each press reset the reference
 * point, so a new touch does not jump.
 */
#include "player/BasicCameraController.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace player {

tl::Vec2 BasicCameraController::pointerFraction() const {
  const tl::Input& input = tl::Input::of(engine());
  const tl::Vec2 screen = input.screenSize();
  const tl::Vec2 p = input.pointerPosition();
  // An axis whose screen size is zero reads as 0 instead of dividing by zero.
  return {screen.x > 0 ? p.x / screen.x : 0.0f, screen.y > 0 ? p.y / screen.y : 0.0f};
}

void BasicCameraController::onStart() {
  _tr = &gameObject();
  _previousPos = pointerFraction();
}

void BasicCameraController::onFrame() {
  tl::GameObject* tr = _tr.tryGet();
  if (!tr) return;
  const tl::Input& input = tl::Input::of(engine());
  if (input.pointerPressed()) _previousPos = pointerFraction();
  if (!input.pointerHeld()) return;
  const tl::Vec2 now = pointerFraction();
  const tl::Vec2 delta = now - _previousPos;
  // An unrotated camera dragged to the right moves left.
  tl::Vec3 d = -delta.x * tr->right() - delta.y * tr->up();
  d.y = 0;
  _previousPos = now;
  // A finger that did not move (or a drag straight along the camera's view) pans nowhere.
  if (glm::length(d) < 1e-9f) return;
  tr->setPosition(tr->position() + glm::normalize(d) * Speed * engine().time().deltaTime());
}

}  // namespace player
