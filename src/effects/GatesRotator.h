#pragma once
// A gate that swings open once the count upgrades this level allows are all bought: in the first
// frame after that, or on the first touch of the leader or a player-side fighter after it. It
// turns to (0, angle, 0) over 1 s and its box collider is switched off, so it opens only once.
#include "platform/scene/Component.h"

namespace tl {
class Collider;
}

namespace effects {

class GatesRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "GatesRotator"; }
  static constexpr float kOpenSeconds = 1;

  // Level data
  float angle = 90;

  bool IsOpened() const;

 protected:
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(tl::Collider& other) override;

 private:
  void open();
  tl::Ref<tl::Collider> boxCollider;
};

}  // namespace effects
