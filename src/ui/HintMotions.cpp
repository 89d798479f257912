/*
 * Moves three kinds of screen hints. The hand's position is computed from the time elapsed rather
 * than accumulated, until the static `isDrawn`, shared by all hands, switches it for good to a
 * leaving motion. The light adds to its angle each frame, and the star is placed once at start.
 */
#include "ui/HintMotions.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect.h"

namespace game {

bool UIHandMoving::isDrawn = false;

// At 0.75 s the first stroke is halfway, at (-100, 110). At 3.35 s the second is equally far along
// but began at (150, -170), so it is at (-25, 25).
tl::Vec2 UIHandMoving::offsetAt(float t) {
  const int cycle = static_cast<int>(std::floor(t / kCycle));
  const float p = t - static_cast<float>(cycle) * kCycle;
  // The first stroke starts at the start position, every later one where the jump left it.
  const tl::Vec2 from = cycle == 0 ? tl::Vec2(0) : kBackTo;
  if (p < kJumpAt) return from + (kDrawTo - from) * std::min(p / kSlide, 1.0f);
  return kDrawTo + (kBackTo - kDrawTo) * std::min((p - kJumpAt) / kJump, 1.0f);
}

void UIHandMoving::onStart() {
  rect_ = getComponent<tl::Rect>();
  if (const tl::Rect* r = rect_.tryGet()) start_ = r->anchoredPosition;
}

void UIHandMoving::onFrame() {
  tl::Rect* r = rect_.tryGet();
  if (!r) return;
  const float dt = engine().time().deltaTime();
  // Taken once, so the leave starts from wherever the gesture had brought the hand.
  if (isDrawn && leaving_ < 0) {
    leaving_ = 0;
    leaveFrom_ = r->anchoredPosition;
  }
  if (leaving_ >= 0) {
    leaving_ = std::min(leaving_ + dt, kLeave);
    r->anchoredPosition = leaveFrom_ + (start_ + kLeaveTo - leaveFrom_) * (leaving_ / kLeave);
    return;
  }
  t_ += dt;
  r->anchoredPosition = start_ + offsetAt(t_);
}

void LightEffectRotator::onFrame() {
  // The remainder keeps its sign, so turning backwards stays between -360 and 0 degrees.
  if (tl::Rect* r = getComponent<tl::Rect>())
    r->rotation = std::fmod(r->rotation + direction * speed * engine().time().unscaledDeltaTime(), 360.0f);
}

void UIStarMoving::onStart() {
  tl::Rect* self = getComponent<tl::Rect>();
  const tl::GameObject* target = region.tryGet();
  if (!self || !target) return;
  // A region with a rectangle already has a screen position; any other object must be projected
  // through the main camera.
  if (const tl::Rect* r = target->getComponent<tl::Rect>()) {
    const tl::Vec3 at = r->screenPosition();
    self->setScreenPosition({at.x, at.y});
  } else if (const tl::Camera* camera = tl::Camera::main(scene())) {
    const tl::Vec3 at = camera->worldToScreenPoint(target->position());
    self->setScreenPosition({at.x, at.y});
  }
}

}  // namespace game
