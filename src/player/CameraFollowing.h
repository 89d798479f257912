#pragma once
// The main camera follows its target from a fixed offset, smoothly in position (rate 6, or 15
// while the scope glass is up) and rotation, aiming a little above and beyond the target.
#include "platform/scene/Component.h"

namespace player {

class CameraFollowing : public tl::Component {
 public:
  std::string_view typeName() const override { return "CameraFollowing"; }

  tl::Ref<tl::GameObject> currentTarget;
  tl::Vec3 offset{0, 25, -15};
  float smoothSpeed = 0.125f;  // overwritten every frame
  float smoothSpeedRotation = 2.5f;

  tl::GameObject* CurrentTarget() const { return currentTarget.tryGet(); }
  void setCurrentTarget(tl::GameObject* target) { currentTarget = target; }
  tl::Vec3 Offset() const { return offset; }
  void setOffset(const tl::Vec3& v) { offset = v; }

  // Where the camera aims, relative to the target's origin.
  static constexpr tl::Vec3 kAimAbove{0.0f, 2.1f, 0.55f};

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void moveCamera(const tl::GameObject& target, float dt);
  tl::Ref<tl::GameObject> glassScope;
};

}  // namespace player
