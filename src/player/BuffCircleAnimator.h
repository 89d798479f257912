#pragma once
// The aura circle's pulse: from 0.1 s after the start its alpha fades to 0.15 over 5 s (in-sine)
// and back, forever.
#include "platform/scene/Component.h"

namespace tl {
class MeshRenderer;
}

namespace player {

class BuffCircleAnimator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BuffCircleAnimator"; }
  static constexpr float kLowestAlpha = 0.15f;
  static constexpr float kFadeSeconds = 5;
  static constexpr float kDelaySeconds = 0.1f;

  float alpha() const;

 protected:
  void onStart() override;

 private:
  tl::Ref<tl::MeshRenderer> _image;
};

}  // namespace player
