#pragma once
// The sniper post, once opened: its pad. Lifting the finger on the pad while the post's cooldown
// is over starts a sniping run: the leader jumps onto the sniper position, the camera zooms into
// the scope at the rifle's muzzle, the player swings it with the joystick and lifts the finger to
// fire one shot; then the post goes on cooldown and everything goes back where it was. The leader
// is frozen for the whole run. One run per stay on the pad: the next needs the leader to step off
// and come back. The first two runs after the post opens in an early level recharge in 5 s.
#include "facilities/AttackPad.h"
#include "platform/scene/Routine.h"

namespace tl {
class Camera;
class Image;
}  // namespace tl

namespace player {
class CameraFollowing;
class CameraRotator;
}  // namespace player

namespace attacks {

class SniperScopeMoveController;

class SniperModeActivator final : public facilities::AttackPad {
 public:
  std::string_view typeName() const override { return "SniperModeActivator"; }

  // The first two runs recharge quickly ("FreeTimesSniper"), up to build index 3.
  static constexpr QuickRecharges kQuickRecharges{keys::FreeTimesSniper, 2, 3};

  // Level data
  tl::Ref<tl::GameObject> sniperScope;  // the scope, active only while aiming
  float scopeFOV = 40;
  tl::Ref<tl::GameObject> sniperPos;    // where the leader stands while sniping
  tl::Ref<tl::GameObject> muzzlePos;    // the camera goes 1 unit above it

  // Starts a sniping run for the leader (`isWorking`), or stops the running one.
  void ActivateLaunch(bool isWorking, tl::Image* fillableImage, tl::GameObject* leader);
  bool isSniping() const { return isSniping_; }

 protected:
  const QuickRecharges* quickRecharges() const override { return &kQuickRecharges; }
  void startRun() override { ActivateLaunch(true, fillUpgradeImage.tryGet(), player.tryGet()); }
  void onStart() override;

 private:
  tl::Routine takeCameraParts();
  tl::Routine snipingRun(tl::Ref<tl::Image> fillableImage, tl::Ref<tl::GameObject> leader);
  void zoomIn();
  void windDown(tl::GameObject* leader);
  bool shotOrWon() const;

  tl::RoutineHandle activateLaunchIenum;
  tl::Ref<player::CameraFollowing> _cameraFollowing;
  tl::Ref<tl::Camera> _camera;
  tl::Ref<tl::GameObject> glassScope;
  tl::Ref<player::CameraRotator> cameraRotator;
  tl::Vec3 firstScopePos{0.0f};
  float normalFOV = 45;
  // Where the leader and the camera were when the run began.
  tl::Vec3 leaderHome_{0.0f};
  tl::Quat cameraHome_{1, 0, 0, 0};
  bool isSniping_ = false;
  tl::Ref<SniperScopeMoveController> scope_;
  int shotsBefore_ = 0;
};

}  // namespace attacks
