#pragma once
// The rocket launcher, once opened: its pad. Lifting the finger on the pad while the launcher's
// cooldown is over starts a strike: the leader is frozen, the target circle and the arc from the
// launcher to it come up, the camera follows the circle and the joystick steers it. Lifting the
// finger again launches the rocket (the circle does that); the camera rides with the rocket, then
// returns to the leader 2.5 s after the launch, and the launcher cools down. The first strike
// after the launcher opens in an early level recharges in 5 s.
//
// A strike ends without a rocket when the leader steps off the pad or dies while aiming, or when
// the level is won or lost: circle and arc go down and camera and leader are given back.
#include "facilities/AttackPad.h"
#include "platform/scene/Routine.h"

namespace tl {
class ParticleEffect;
}

namespace player {
class CameraFollowing;
}

namespace attacks {

class GranatometZoneController;

class RocketLaunchActivator final : public facilities::AttackPad {
 public:
  std::string_view typeName() const override { return "RocketLaunchActivator"; }

  // The first strike recharges quickly ("FreeTimesRocket"), up to build index 2.
  static constexpr QuickRecharges kQuickRecharges{keys::FreeTimesRocket, 1, 2};
  static constexpr float kReturnDelay = 2.5f;
  // The camera's offset while the rocket flies.
  static constexpr tl::Vec3 kFlightOffset{0, 20, -5};

  // Level data
  tl::Ref<tl::GameObject> rocketZone;        // the target circle, active only while aiming
  tl::Ref<tl::GameObject> trajectoryObject;  // the arc, active only while aiming

  // Starts a strike for the leader (`isWorking`), or ends the running one. `moneyParticles` is
  // not used.
  void ActivateLaunch(bool isWorking, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage, tl::GameObject* leader);
  bool isStriking() const { return isStriking_; }
  bool isAiming() const { return isAiming_; }

 protected:
  const QuickRecharges* quickRecharges() const override { return &kQuickRecharges; }
  void startRun() override { ActivateLaunch(true, nullptr, fillUpgradeImage.tryGet(), player.tryGet()); }
  void leaderLeft() override;
  void onStart() override;

 private:
  tl::Routine strike(tl::Ref<tl::Image> fillableImage, tl::Ref<tl::GameObject> leader);
  bool launchedOrEnded() const;
  bool aimingEnded() const;
  void showAiming(bool shown);
  // Camera, circle and leader as they were before the strike.
  void giveBack();

  tl::RoutineHandle activateLaunchIenum;
  tl::Ref<player::CameraFollowing> _cameraFollowing;
  tl::Vec3 firstRocketZonePos{0.0f};
  tl::Ref<GranatometZoneController> circle_;
  tl::Ref<tl::GameObject> leader_;
  tl::Vec3 cameraOffset_{0, 25, -15};
  int launchesBefore_ = 0;
  bool isStriking_ = false;
  bool isAiming_ = false;
};

}  // namespace attacks
