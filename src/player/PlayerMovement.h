#pragma once
// The gang's moving point: every physics step its body's velocity follows the joystick (world
// axes, scaled by the step and `speedMoving`); after a won level it stands still. The head bandit
// reads that speed to tell whether the gang is on the move.
#include "platform/scene/Component.h"

namespace tl {
class Body;
class Joystick;
}  // namespace tl

namespace player {

class PlayerMovement : public tl::Component {
 public:
  std::string_view typeName() const override { return "PlayerMovement"; }

  tl::Ref<tl::Joystick> variableJoystick;
  // Velocity per unit of deflection and second of physics step (425 x 0.02 s = 8.5 units a second).
  float speedMoving = 425;

 protected:
  void onStart() override;
  void onPhysicsStep() override;

 private:
  tl::Body* _rigidbody = nullptr;
};

// Keeps the gang's moving point on the leader: a kinematic body placed at the leader every frame,
// so the formation goes wherever the leader goes while its body still reports the joystick's speed.
class LeaderTether : public tl::Component {
 public:
  std::string_view typeName() const override { return "LeaderTether"; }

  tl::Ref<tl::GameObject> leader;

 protected:
  void onStart() override { follow(); }
  void onFrame() override { follow(); }

 private:
  void follow();
};

}  // namespace player
