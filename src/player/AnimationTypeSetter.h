#pragma once
// Chooses a character's animation set: at its start it hands the set and the speed to the linked
// overrider. It sits on the character itself, or on a weapon model, so that the set follows the
// weapon the fighter is first shown with.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace tl {
struct AnimationSet;
}

namespace player {

class AnimatorOverrider;

class AnimationTypeSetter final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AnimationTypeSetter"; }
  static constexpr float kMinSpeed = 0.5f;
  static constexpr float kMaxSpeed = 2.0f;

  // Level data
  tl::Ref<AnimatorOverrider> _animatorOverrider;
  std::string animationsFile;  // the set, as a content path
  std::shared_ptr<const tl::AnimationSet> _animatorOverrideController;
  float AnimSpeedControl() const { return animSpeedControl; }
  // Clamped to [kMinSpeed, kMaxSpeed].
  void setAnimSpeedControl(float v);

 protected:
  void onStart() override;

 private:
  float animSpeedControl = 1;
};

}  // namespace player
