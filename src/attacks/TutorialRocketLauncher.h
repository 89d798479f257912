#pragma once
// The rocket tutorial's guiding hand. In the tutorial level (build index 4) the first frame that
// shows the weapon house's or the launcher's purchase zone sets the money to 350 and switches the
// count pads' triggers off, so the grant goes where the hand leads; the yard wall keeps the leader
// in until the weapon house is bought and the launcher is open. Then the wall drops, the triggers
// come back and the tutorial is over for good ("TutorialRocketDone"). While the launcher's zone is
// still locked the hand leads to the pub whose purchase opens it. The hand sweeps from its home
// toward its target, faster and faster, every `lerpDuration` seconds, staying inside the window
// (a target off the view is led to from the window's edge); it hides without money and out of
// play.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Collider;
class Image;
class Rect;
}  // namespace tl

namespace attacks {

class TutorialRocketLauncher final : public tl::Component {
 public:
  static constexpr int kTutorialScene = 4;
  static constexpr int kTutorialMoney = 350;
  std::string_view typeName() const override { return "TutorialRocketLauncher"; }

  // Level data
  tl::Ref<tl::GameObject> buyRocketObj;       // the launcher's purchase zone (inactive once open)
  tl::Ref<tl::GameObject> buyWeaponHouseObj;  // the weapon house's purchase zone (inactive once bought)
  tl::Ref<tl::GameObject> buyPubObj;          // optional: the pub zone whose purchase opens the launcher
  tl::Ref<tl::Image> image;
  tl::Ref<tl::GameObject> wall;
  std::vector<tl::Ref<tl::Collider>> colliders;
  float lerpDuration = 1.75f;

  // Runtime
  tl::Vec2 rocketPos{0}, buyWeaponPos{0}, firstPos{0};
  float timeElapsed = 0;
  int sceneNumber = 0;
  bool isAdded = false;

  // Whether the tutorial has ended in this load or an earlier one.
  static bool completedBefore();
  bool isDone() const { return done_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Vec2 screenOf(const tl::GameObject& o) const;
  void setHandShown(bool shown);
  void setColliders(bool on);
  void setWall(bool up);
  // The launcher's zone, or the pub that opens it while the zone is locked.
  tl::Vec2 launcherTarget() const;
  void aimAt(const tl::Vec2& target);
  void finish();

  tl::Ref<tl::Rect> _rectTransform;
  bool done_ = false;
};

}  // namespace attacks
