#pragma once
// Small hint motions of the screens: a hand drawing a line over and over (`UIHandMoving`), a light
// turning behind a pop-up on real time (`LightEffectRotator`), and a star put on a region
// (`UIStarMoving`).
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Rect;
}

namespace game {

// Every 2.6 s: 1.5 s from where it stands to start + (-200, 220), 1 s there, then a jump to
// start + (150, -170) to draw the line again. Setting `isDrawn` (nothing in the game does) stops
// the gesture and sends the hand off the top over 1 s.
class UIHandMoving final : public tl::Component {
 public:
  static constexpr float kCycle = 2.6f, kSlide = 1.5f, kJumpAt = 2.5f, kJump = 0.01f, kLeave = 1.0f;
  static inline const tl::Vec2 kDrawTo{-200, 220}, kBackTo{150, -170}, kLeaveTo{-100, 1000};
  std::string_view typeName() const override { return "UIHandMoving"; }

  static bool isDrawn;

  // The offset from the start position `t` seconds into the gesture.
  static tl::Vec2 offsetAt(float t);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::Rect> rect_;
  tl::Vec2 start_{0};
  float t_ = 0;
  float leaving_ = -1;  // seconds since the leave began, or below 0
  tl::Vec2 leaveFrom_{0};
};

// Turns its rectangle about z by `direction` x `speed` degrees a second, on real time, so a
// pop-up that stops the game still shows it turning.
class LightEffectRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "LightEffectRotator"; }
  float direction = 1;
  float speed = 90;

 protected:
  void onFrame() override;
};

// At start, moves itself onto `region`.
class UIStarMoving final : public tl::Component {
 public:
  std::string_view typeName() const override { return "UIStarMoving"; }
  tl::Ref<tl::GameObject> region;

 protected:
  void onStart() override;
};

}  // namespace game
