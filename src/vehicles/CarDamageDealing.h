#pragma once
// The car's hit box: every enemy fighter that comes into it takes a blow and slides away from the
// car, once each time it comes in.
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}

namespace vehicles {

class CarDamageDealing final : public tl::Component {
 public:
  std::string_view typeName() const override { return "CarDamageDealing"; }

  static constexpr int kDamage = 150;
  static constexpr float kPush = 2;         // units away from the car
  static constexpr float kPushSeconds = 1;

  // Level data
  tl::Ref<tl::SoundSource> hitSound;  // played at each blow; none when unset

  int Hits() const { return hits_; }

  void onTriggerEnter(tl::Collider& other) override;

 private:
  int hits_ = 0;
};

}  // namespace vehicles
