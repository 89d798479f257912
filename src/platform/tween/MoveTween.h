#pragma once
// A move tween described in level data: when its object starts, it moves the object to `to`
// (or by `to`, when relative) over `duration` seconds with the given ease and loops. Killed with
// its object; it does not run again when the component is re-enabled.
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tl {

class MoveTween final : public Component {
 public:
  std::string_view typeName() const override { return "MoveTween"; }

  Vec3 to{0.0f};
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;

  // The running tween (inactive before start and once done).
  const Tween& tween() const { return tween_; }

 protected:
  void onStart() override;

 private:
  Tween tween_;
};

}  // namespace tl
