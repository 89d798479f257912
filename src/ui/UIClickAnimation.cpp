/*
 * Alpha and scale are both computed from one elapsed time through the same pulse curve, so they
 * stay in step whatever the frame rate.
 */
#include "ui/UIClickAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace game {

namespace {
// 0 at rest, 1 faded and grown: the fraction of the way through the pulse at `t`.
float pulse(float t, float startTime) {
  if (t <= startTime) return 0;
  constexpr float k = UIClickAnimation::kStep;
  // A cycle is 4 * 0.7 = 2.8 s. With no delay, t = 3.15 gives c = 0.35 and a pulse of 0.5: alpha
  // 0.7 at a fading of 0.4, scale 1.1.
  const float c = std::fmod(t - startTime, 4 * k);
  if (c < k) return c / k;
  if (c < 2 * k) return 1;
  if (c < 3 * k) return 1 - (c - 2 * k) / k;
  return 0;
}
}  // namespace

float UIClickAnimation::alphaAt(float t, float startTime, float fading) {
  return 1 + (fading - 1) * pulse(t, startTime);
}

float UIClickAnimation::scaleAt(float t, float startTime) { return 1 + (kGrownScale - 1) * pulse(t, startTime); }

void UIClickAnimation::onStart() {
  image = getComponent<tl::Image>();
  // Read once, before the first fade; reading it every frame would compound the fading.
  if (const tl::Image* i = image.tryGet()) baseAlpha_ = i->alpha();
  rect_ = getComponent<tl::Rect>();
}

void UIClickAnimation::onFrame() {
  t_ += engine().time().deltaTime();
  if (tl::Image* i = image.tryGet()) i->setAlpha(baseAlpha_ * alphaAt(t_, startTime, fading));
  if (tl::Rect* r = rect_.tryGet()) {
    const float s = scaleAt(t_, startTime);
    r->localScale = {s, s};
  }
}

}  // namespace game
