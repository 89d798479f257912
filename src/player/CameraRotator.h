#pragma once
// Turns the camera by the joystick while aiming through the sniper scope. Leftward, downward and
// small deflections turn at half rate. The shown pitch is clamped to [-60, 60] and the yaw to
// [-90, 90]; the accumulated angles are not, and they persist between aiming runs.
#include "platform/scene/Component.h"

namespace tl {
class Joystick;
}

namespace player {

class CameraRotator : public tl::Component {
 public:
  std::string_view typeName() const override { return "CameraRotator"; }

  float xRotation = 0;
  float yRotation = 0;
  float mouseSensitivity = 90;
  tl::Ref<tl::Joystick> variableJoystick;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine findJoystickNextFrame();
};

}  // namespace player
