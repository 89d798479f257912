/*
 * Adds joystick deflection to two running angles and writes them as local rotation, doing nothing
 * until the stick is found a frame after start.
 */
#include "player/CameraRotator.h"

#include <algorithm>

#include "platform/input/Joystick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace player {

void CameraRotator::onStart() { startRoutine(findJoystickNextFrame(), "findJoystick"); }

tl::Routine CameraRotator::findJoystickNextFrame() {
  co_await tl::nextFrame();
  variableJoystick = tl::Joystick::find(scene());
}

void CameraRotator::onFrame() {
  auto* stick = variableJoystick.tryGet();
  if (!stick) return;
  const float dt = engine().time().deltaTime();
  const float h = stick->horizontal(), v = stick->vertical();
  // The test is signed: at sensitivity 90, h = 1 turns 90 degrees a second, h = 0.2 turns 9 and h
  // = -1 turns 45.
  yRotation += h * mouseSensitivity * dt * (h < 0.3f ? 0.5f : 1.0f);
  xRotation -= v * mouseSensitivity * dt * (v < 0.3f ? 0.5f : 1.0f);
  gameObject().setLocalEuler({std::clamp(xRotation, -60.0f, 60.0f), std::clamp(yRotation, -90.0f, 90.0f), 0.0f});
}

}  // namespace player
