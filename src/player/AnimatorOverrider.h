#pragma once
// Restyles a character: swaps the clips its animation controller plays (the graph and the state
// stay) and sets the controller's "animSpeed".
#include <memory>

#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
struct AnimationSet;
}  // namespace tl

namespace player {

class AnimatorOverrider final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AnimatorOverrider"; }
  static constexpr const char* kSpeedParameter = "animSpeed";

  void SetAnimations(std::shared_ptr<const tl::AnimationSet> controller, float speed);

 protected:
  void onCreate() override;

 private:
  tl::Ref<tl::AnimationController> _animator;
};

}  // namespace player
