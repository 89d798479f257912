#pragma once
// The idle look of a dollar: a hop up, then an endless bob, and a slow spin. A dollar still
// landing on its stack starts the hop once it has landed. When the level is won, every dollar
// jumps to the leader once.
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace player {
class CharacterMovement;
}

namespace game {

class DollarAnimator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "DollarAnimator"; }

  bool isNearPlayer = false;

  // The move that is carrying the dollar to where it lies; the hop waits for its end.
  void waitFor(tl::Tween landing) { landing_ = std::move(landing); }
  bool bobbing() const { return bobbing_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void hop();
  tl::Ref<player::CharacterMovement> playerChar;
  tl::Tween landing_;
  bool hopped_ = false;
  bool bobbing_ = false;
};

}  // namespace game
