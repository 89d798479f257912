#pragma once
// The flying rocket: it keeps turning its nose toward a point above its target circle and spins
// its body about its own length, a fixed angle every frame.
#include "platform/scene/Component.h"

namespace attacks {

class RocketRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "RocketRotator"; }

  // Where the nose aims, relative to the circle's centre.
  static constexpr tl::Vec3 kAimAbove{0.0f, 2.1f, 0.55f};

  // Level data
  tl::Ref<tl::GameObject> rocketBody;  // the visible body that spins
  float zAxisRotationSpeed = 15;       // degrees a frame
  float smoothSpeedRotation = 5;

  tl::GameObject* HitZone() const { return hitZone.tryGet(); }
  void SetHitZone(tl::GameObject* zone) { hitZone = zone; }

 protected:
  void onFrame() override;

 private:
  tl::Ref<tl::GameObject> hitZone;
};

}  // namespace attacks
