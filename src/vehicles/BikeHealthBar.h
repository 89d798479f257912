#pragma once
// The motorbike's health bar above the leader: the fill shows what is left of the bike's hit
// points (the leader's hit points above `baseHealth`), and its canvas shows only once the bike
// has taken damage. It starts at the first mount, after the bike's hit points were added.
#include "platform/scene/Component.h"

namespace tl {
class Canvas;
class Image;
}  // namespace tl

namespace player {
class PlayerHealth;
}

namespace vehicles {

class BikeHealthBar final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BikeHealthBar"; }

  static constexpr float kShownBelow = 0.99f;

  // Level data
  tl::Ref<tl::Canvas> _canvas;
  int baseHealth = 900;

  int BaseHealth() const { return baseHealth; }
  void setBaseHealth(int value) { baseHealth = value; }
  float FillPerHealthPoint() const { return fillAmountForOneHealthPercantage; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<player::PlayerHealth> _playerHealth;
  tl::Image* fillHealthImage = nullptr;
  float fillAmountForOneHealthPercantage = 0;
};

}  // namespace vehicles
