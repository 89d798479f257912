#pragma once
// The car's launch pad in the garage. Lifting the finger on the pad while the car's cooldown is
// over starts a drive: the leader is seated in the car, the camera follows the car and the
// joystick steers it; the leader cannot be worn down meanwhile (its hit points are held at
// `kDrivingHealth`). When the fuel is gone the car drives itself home, the cooldown starts, and
// the leader gets out where the drive began with the hit points it had. One drive per stay on the
// pad. A won or lost level ends a drive where the car stands.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace tl {
class Image;
}

namespace facilities {
class Timer;
}

namespace player {
class CameraFollowing;
}

namespace vehicles {

class CarController;

class PlayersCarActivator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "PlayersCarActivator"; }

  static constexpr int kDrivingHealth = 10000;
  static constexpr float kHoldEvery = 0.25f;  // seconds between resets of the leader's hit points

  // Level data
  tl::Ref<tl::Image> fillUpgradeImage;  // flashed when a drive starts
  tl::Ref<tl::GameObject> car;
  tl::Ref<CarController> _carController;  // unset: the one on `car`
  tl::Ref<tl::GameObject> playersPosInCar;  // the seat
  tl::Ref<facilities::Timer> timer;        // unset: the timer of the pad's set

  // Run-time state
  bool isReadyToPress = false;
  bool isPressed = false;
  tl::Ref<tl::GameObject> player;

  bool IsDriving() const { return isDriving_; }
  float FirstTimeBenzinValue() const { return firstTimeBenzinValue; }
  facilities::Timer* cooldownTimer() const;
  CarController* carController() const;

 protected:
  void onStart() override;
  void onFrame() override;
  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 private:
  tl::Routine activateDriving(tl::Ref<tl::GameObject> leader);
  void flash(tl::Image& image);
  void seat(tl::GameObject& leader);
  void getOut(tl::GameObject& leader);
  void startCooldown();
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
