#pragma once
// The main camera follows its target from a fixed offset, smoothly in position (rate 6, or 15
// while the scope glass is up) and rotation, aiming a little above and beyond the target.
// A blast near the camera's target shakes the camera for a moment on top of the follow.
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

  static constexpr float kShakeSeconds = 0.4f;
  // A shake of up to `strength` units that dies away over kShakeSeconds; a stronger shake
  // replaces a weaker one still running.
  void shake(float strength);
  // How far the shake moves the camera this frame (zero when still).
  tl::Vec3 shakeOffset() const { return shakeOffset_; }
  // Shakes the main camera for a blast at `at`: fully within 12 units of what it follows,
  // fading to nothing at 45.
  static void shakeForBlast(tl::Scene& scene, const tl::Vec3& at, float strength = 0.5f);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void moveCamera(const tl::GameObject& target, float dt);
  void applyShake(float dt);
  tl::Ref<tl::GameObject> glassScope;
  float shakeStrength_ = 0;
  float shakeLeft_ = 0;
  tl::Vec3 shakeOffset_{0.0f};
};

}  // namespace player
