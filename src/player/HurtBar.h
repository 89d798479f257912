#pragma once
// The floating health bar of a fighter or vehicle of either side. Nothing is made while the
// fighter is unhurt: its first hit below full health places a copy of `bar` (a world-space
// canvas whose image named "Fill" shows the hit points) `height` units above the fighter. The
// bar shows while the fighter is hurt and alive, and goes for good when it falls.
#include "platform/core/Color.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "player/FighterHealth.h"

namespace tl {
class Canvas;
class Image;
}  // namespace tl

namespace player {

class HurtBar : public tl::Component {
 public:
  std::string_view typeName() const override { return "HurtBar"; }

  tl::TemplateRef bar;
  float height = 2.5f;
  tl::Color color{0.25f, 0.85f, 0.3f, 1};

  // The bar is on screen (placed, enabled and the fighter hurt).
  bool shown() const;
  // The fill shown: hit points against those at start.
  float fill() const { return fill_; }

 protected:
  void onStart() override;
  // After the frame's hits have landed (they land in delayed calls), so the bar shows the frame's health.
  void onAfterFrame() override;

 private:
  void place();

  FighterHealth health_;
  int fullHealth_ = 0;
  float fill_ = 1;
  tl::Ref<tl::Canvas> canvas_;
  tl::Ref<tl::Image> fillImage_;
};

}  // namespace player
