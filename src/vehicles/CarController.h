#pragma once
// The player's car. While enabled it is driven by the joystick: a physics body pushed by forces
// along the stick's world direction and turned toward it, on a fuel tank that burns while a finger
// is on the screen (moving or not). With the tank empty the car drives itself back to its garage
// spot over the navigation mesh and reports it is in the garage. A won or lost level stops it.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Body;
class Joystick;
class NavAgent;
class SoundSource;
}  // namespace tl

namespace vehicles {

class CarController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "CarController"; }

  static constexpr float kTopSpeed = 7;         // no push at or above this speed
  static constexpr float kVelocityKeep = 0.96f;  // of the velocity left after each step
  static constexpr float kGarageReach = 0.1f;    // units from the garage spot that count as home
  static constexpr float kNearGarage = 1.5f;     // an agent stopped this close is home too
  static constexpr float kStopped = 0.05f;       // units a second
  static constexpr float kHeadway = 0.05f;       // units closer that count as progress
  static constexpr float kStuckSeconds = 3;      // without progress: put home

  // Level data
  float speed = 5;         // force factor
  float rotateSpeed = 10;  // turning factor
  float timeBenzinValue = 30;  // fuel left, seconds of touching
  tl::Ref<tl::SoundSource> carEngine;
  float fadeSoundSpeeed = 1;  // engine volume change a second

  float TimeBenzinValue() const { return timeBenzinValue; }
  void SetTimeBenzinValue(float v) { timeBenzinValue = v; }
  bool IsInGarage() const { return isInGarage; }
  void SetIsInGarage(bool v) { isInGarage = v; }
  tl::Vec3 FirstPos() const { return firstPos; }
  bool IsReturning() const { return enabled() && timeBenzinValue <= 0 && !isInGarage; }
  tl::Body* body() const;

  // The turn of one physics step: the heading `forward` blended toward `direction` by the
  // smooth step of `rotateSpeed` * `dt`.
  static tl::Vec3 turnToward(const tl::Vec3& forward, const tl::Vec3& direction, float rotateSpeed, float dt);

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  void driveHome();
  void drive(float dt);
  void changeEngineVolume(float change);

  tl::Ref<tl::Joystick> joystick;
  tl::Ref<tl::NavAgent> _navMeshAgent;
  tl::Ref<tl::Body> rb;
  tl::Vec3 firstPos{0};
  bool isInGarage = false;
  float closest_ = 0;   // nearest to the spot on the way home
  float stuckFor_ = 0;  // seconds without getting closer
};

}  // namespace vehicles
