#pragma once
// Level 1's guiding hand. It slides on screen from the leader toward the next thing to do: the
// starter cache until its dollars are picked up, then pub 0's pay zone until the pub is open, then
// the attack zone (with the tap marker pulsing on the attack button) until the attack starts. Once
// the first base is conquered and the wallet holds 100, a screen arrow and a marker lead to the
// unit-count pad until the level's count upgrades are maxed; then the tutorial is over for good:
// "TutorialHandDone" is saved and later loads show none of it.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Image;
class MeshRenderer;
class Rect;
}  // namespace tl
namespace facilities {
class PubUnlockController;
}
namespace player {
class ArmyAttackController;
}
namespace army {
class UnitsCountupgradeSystem;
}
namespace territory {
class ConquerBaseContoller;
}

namespace game {

class ClickTutoralUi;

class TutorialHandMoveController final : public tl::Component {
 public:
  static constexpr float kPadShowDistance = 12;
  static constexpr int kMoneyForCountPad = 100;
  // How far from the leader, in pixels, the navigation arrow stands toward the pad.
  static constexpr float kArrowRadius = 160;
  std::string_view typeName() const override { return "TutorialHandMoveController"; }

  enum class Phase { Dollar, Pub, Attack, WaitForBase, CountPad, Done };

  // Level data
  tl::Ref<tl::GameObject> moneyObj;
  tl::Ref<tl::GameObject> buyHouseObj;
  tl::Ref<tl::GameObject> attackButtonObj;
  tl::Ref<tl::GameObject> upgradeCountObj;
  tl::Ref<territory::ConquerBaseContoller> _conquerBaseContoller;
  tl::Ref<tl::Image> image;
  tl::Ref<tl::GameObject> arrowForNavigation;
  tl::Ref<tl::GameObject> arrowForCountUpgrade;
  tl::Ref<tl::GameObject> player;
  // The click hint on the attack button, shown while the hand leads to the attack zone.
  tl::Ref<ClickTutoralUi> attackClickHint;
  float lerpDuration = 1.25f;

  // Last computed targets (screen pixels).
  tl::Vec2 moneyPos{0}, upgradeCountPos{0}, attackButtonPos{0}, playerPos{0}, arrowNewPos{0}, firstPos{0};
  float timeElapsed = 0, timeElapsedSecond = 0, timeElapsedThird = 0;
  bool isMoving = false;
  bool isAttacked = false;
  bool isShowingCountUnitUpgrade = false;

  Phase phase() const { return phase_; }
  // Whether the level-1 tutorial has been completed in an earlier load (or this one).
  static bool completedBefore();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Vec2 screenOf(const tl::Vec3& world) const;
  // One frame of a slide from the leader toward `target`; at the end of a slide the hand stands
  // at `reset` for that frame and the slide starts over.
  void slide(float& t, const tl::Vec2& target, const tl::Vec2& reset);
  void placeHand(const tl::Vec2& at);
  void setHandShown(bool shown);
  void pointArrowAtPad();
  void leadToPad();
  void finish();
  void showClickHint(bool shown);

  tl::Ref<tl::Rect> rect_;
  tl::Ref<tl::Rect> arrowRect_;
  tl::Ref<facilities::PubUnlockController> baseUnlockController;
  tl::Ref<player::ArmyAttackController> _armyAttackController;
  tl::Ref<army::UnitsCountupgradeSystem> _unitsCountupgradeSystem;
  tl::Ref<tl::MeshRenderer> _renderer;
  Phase phase_ = Phase::Dollar;
  bool clickHintShown_ = false;
};

}  // namespace game
