#pragma once
// A pulsing tap marker: after `startTime` seconds its image fades to `fading` while it grows to
// 1.2 times its size over 0.7 s, holds 0.7 s, comes back to full alpha and size over 0.7 s, holds
// 0.7 s, and so on for as long as it is shown. Alphas are fractions of the alpha the image's
// colour has at start, so a marker drawn over a button can stay translucent.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Image;
class Rect;
}  // namespace tl

namespace game {

class UIClickAnimation final : public tl::Component {
 public:
  static constexpr float kStep = 0.7f;
  static constexpr float kGrownScale = 1.2f;
  std::string_view typeName() const override { return "UIClickAnimation"; }

  // Level data
  float startTime = 0;
  float fading = 0.4f;

  // The alpha and the scale at `t` seconds after the start.
  static float alphaAt(float t, float startTime, float fading);
  static float scaleAt(float t, float startTime);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Image> image;
  tl::Ref<tl::Rect> rect_;
  float t_ = 0;
  float baseAlpha_ = 1;
};

}  // namespace game
