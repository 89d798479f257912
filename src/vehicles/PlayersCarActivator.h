#pragma once
// The car's launch pad in the garage. Lifting the finger on the pad while the car's cooldown is
// over starts a drive: the leader is seated in the car, the camera follows the car and the
// joystick steers it; the leader cannot be worn down meanwhile (its hit points are held at
// `kDrivingHealth`). When the fuel is gone the car drives itself home, the cooldown starts, and
// the leader gets out where the drive began with the hit points it had. One drive per stay on the
// pad (the pad is an AttackPad without quick recharges). A won or lost level ends a drive where
// the car stands.
#include "facilities/AttackPad.h"
#include "platform/scene/Routine.h"

namespace player {
class CameraFollowing;
}

namespace vehicles {

class CarController;

class PlayersCarActivator final : public facilities::AttackPad {
 public:
  std::string_view typeName() const override { return "PlayersCarActivator"; }

  static constexpr int kDrivingHealth = 10000;
  static constexpr float kHoldEvery = 0.25f;  // seconds between resets of the leader's hit points

  // Level data (beside the pad's flashed image and timer; an unset timer is the one of the pad's set)
  tl::Ref<tl::GameObject> car;
  tl::Ref<CarController> _carController;  // unset: the one on `car`
  tl::Ref<tl::GameObject> playersPosInCar;  // the seat

  bool IsDriving() const { return isDriving_; }
  float FirstTimeBenzinValue() const { return firstTimeBenzinValue; }
  facilities::Timer* cooldownTimer() const override;
  CarController* carController() const;

 protected:
  void onStart() override;
  bool canStart() const override;
  void startRun() override;

 private:
  tl::Routine activateDriving(tl::Ref<tl::GameObject> leader);
  void seat(tl::GameObject& leader);
  void getOut(tl::GameObject& leader);
  void setDown(tl::GameObject* leader, const tl::Vec3& at);

  tl::RoutineHandle activateDrivingIenum;
  tl::Ref<player::CameraFollowing> _cameraFollowing;
  tl::Vec3 firstCarPos{0};
  tl::Quat firstCarRot_{1, 0, 0, 0};
  float firstTimeBenzinValue = 30;
  bool isDriving_ = false;
  // The leader before the drive.
  tl::Vec3 leaderHome_{0};
  tl::Vec3 leaderScale_{1};
  int leaderHealth_ = 0;
};

}  // namespace vehicles
