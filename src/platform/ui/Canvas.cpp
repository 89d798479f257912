/*
 * Turns the scaler settings into screen pixels per reference pixel and finds the camera for a
 * canvas.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace tl {

float Canvas::scaleFactor() const {
  if (!scaleWithScreen) return constantScale > 0 ? constantScale : 1.0f;
  Vec2 screen = Input::of(engine()).screenSize();
  Vec2 ref = glm::max(referenceResolution, Vec2(1.0f));
  if (screenMatch == ScreenMatch::Fit) return std::min(screen.x / ref.x, screen.y / ref.y);
  // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1, where a
  // plain average gives 1.25.
  float w = std::log2(screen.x / ref.x), h = std::log2(screen.y / ref.y);
  return std::exp2(math::lerp(w, h, math::clamp01(matchWidthOrHeight)));
}

Camera* Canvas::camera() const {
  if (Camera* c = worldCamera.tryGet()) return c;
  return Camera::main(scene());
}

}  // namespace tl
