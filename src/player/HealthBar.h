#pragma once
// The leader's floating health bar: the fill image shows the hit points against those at start,
// and the bar's canvas shows only while the fill is below 0.99, so a fighter at full health (or
// above it, on the motorbike) shows no bar. LookAtCameraHPBar keeps the bar facing the way the
// camera faces.
#include "platform/scene/Component.h"

namespace tl {
class Canvas;
class Image;
}  // namespace tl

namespace player {

class PlayerHealth;

class HealthBar : public tl::Component {
 public:
  std::string_view typeName() const override { return "HealthBar"; }

  tl::Ref<tl::Canvas> _canvas;
  float fillAmountForOneHealthPercantage = 0;

  static constexpr float kShownBelow = 0.99f;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<PlayerHealth> _playerHealth;
  tl::Image* fillHealthImage = nullptr;
};

class LookAtCameraHPBar : public tl::Component {
 public:
  std::string_view typeName() const override { return "LookAtCameraHPBar"; }

  tl::Ref<tl::GameObject> _camera;  // the main camera's when empty

 protected:
  void onAfterFrame() override;
};

}  // namespace player
