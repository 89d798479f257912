/*
 * Gathers device calls made between frames and turns them into one fixed snapshot per frame. A
 * call that can change the held state reads the logical state first, changes its field, then lets
 * noteHeldChange latch the edge. beginFrame runs the feeder, copies state and latches into the
 * frame, clears the latches, and only then samples the joysticks and runs the UI hook. Held keys,
 * stick and position carry over to the next frame; the latches do not.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Joystick.h"

namespace tl {

Input::Input(Engine& engine) : engine_(engine) {}

// Pointer and stick count as one here, so lifting the pointer while a stick is set latches no
// release. Both latches can be set in one frame: a quick tap reads as pressed and released with
// held false.
void Input::noteHeldChange(bool wasHeld) {
  bool now = logicalHeld();
  if (now && !wasHeld) wentDown_ = true;
  if (!now && wasHeld) wentUp_ = true;
}

// A drag that leaves the window goes on at its edge: the game, and a recording of it, only ever
// see positions on the screen.
Vec2 Input::onScreen(Vec2 position) const {
  // Clamping cannot be relied on to remove a NaN, so a non-finite position gives the last stored
  // one.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return devicePosition_;
  return glm::clamp(position, Vec2(0.0f), screen_);
}

void Input::pointerDown(Vec2 position) {
  position = onScreen(position);
  tell({DeviceEvent::Kind::PointerDown, position, true, {}});
  bool was = logicalHeld();
  devicePosition_ = position;
  if (!deviceDown_) deviceWentDown_ = true;
  deviceDown_ = true;
  noteHeldChange(was);
}

void Input::pointerUp() {
  tell({DeviceEvent::Kind::PointerUp, Vec2(0.0f), false, {}});
  bool was = logicalHeld();
  if (deviceDown_) deviceWentUp_ = true;
  deviceDown_ = false;
  noteHeldChange(was);
}

void Input::pointerCancel() {
  tell({DeviceEvent::Kind::PointerCancel, Vec2(0.0f), false, {}});
  bool was = logicalHeld();
  deviceDown_ = false;
  noteHeldChange(was);
}

void Input::pointerMove(Vec2 position) {
  position = onScreen(position);
  tell({DeviceEvent::Kind::PointerMove, position, true, {}});
  devicePosition_ = position;
}

void Input::keyDown(const std::string& name) {
  tell({DeviceEvent::Kind::KeyDown, Vec2(0.0f), false, name});
  bool was = logicalHeld();
  // insert reports true only for a key that was not down, so a repeated keyDown latches no second
  // press.
  if (keysDown_.insert(name).second) keysWentDown_.insert(name);
  noteHeldChange(was);
}

void Input::keyUp(const std::string& name) {
  tell({DeviceEvent::Kind::KeyUp, Vec2(0.0f), false, name});
  bool was = logicalHeld();
  if (keysDown_.erase(name)) keysWentUp_.insert(name);
  noteHeldChange(was);
}

void Input::setKeysDriveStick(bool on) {
  bool was = logicalHeld();
  keysDriveStick_ = on;
  noteHeldChange(was);
}

std::optional<Vec2> Input::effectiveStick() const {
  if (stick_ || !keysDriveStick_) return stick_;
  auto down = [this](const char* a, const char* b) { return keysDown_.count(a) || keysDown_.count(b) ? 1.0f : 0.0f; };
  bool any = false;
  for (const char* k : {"W", "A", "S", "D", "Up", "Down", "Left", "Right"}) any = any || keysDown_.count(k);
  if (!any) return std::nullopt;
  // Opposite keys cancel: A with D gives zero axes, yet still a stick, so the pointer counts as
  // held.
  Vec2 axes(down("D", "Right") - down("A", "Left"), down("W", "Up") - down("S", "Down"));
  float length = glm::length(axes);
  // W with D gives (1, 1), length about 1.41, scaled to about (0.71, 0.71), so a diagonal is no
  // stronger than one direction.
  return length > 1 ? axes / length : axes;
}

void Input::setStick(std::optional<Vec2> axes) {
  tell({DeviceEvent::Kind::Stick, axes.value_or(Vec2(0.0f)), axes.has_value(), {}});
  bool was = logicalHeld();
  stick_ = axes;
  noteHeldChange(was);
}

void Input::setScreenSize(Vec2 pixels) {
  const Vec2 size = glm::max(pixels, Vec2(1.0f));
  if (size == screen_) return;
  screen_ = size;
  tell({DeviceEvent::Kind::Screen, size, true, {}});
}

void Input::addJoystick(Joystick* joystick) {
  if (std::find(joysticks_.begin(), joysticks_.end(), joystick) == joysticks_.end()) joysticks_.push_back(joystick);
}

void Input::removeJoystick(Joystick* joystick) {
  joysticks_.erase(std::remove(joysticks_.begin(), joysticks_.end(), joystick), joysticks_.end());
}

void Input::beginFrame() {
  if (feeder_) {
    feeding_ = true;
    Engine::guarded(nullptr, "input feeder", [this] { feeder_(*this); });
    feeding_ = false;
  }
  frame_.held = logicalHeld();
  frame_.pressed = wentDown_;
  frame_.released = wentUp_;
  frame_.position = devicePosition_;
  frame_.deviceHeld = deviceDown_;
  frame_.devicePressed = deviceWentDown_;
  frame_.deviceReleased = deviceWentUp_;
  deviceWentDown_ = deviceWentUp_ = false;
  frame_.stick = effectiveStick();
  frame_.keysHeld = keysDown_;
  frame_.keysPressed = std::move(keysWentDown_);
  frame_.keysReleased = std::move(keysWentUp_);
  wentDown_ = wentUp_ = false;
  // The content of a moved-from set is unspecified, so both sets are cleared to start the next
  // frame empty.
  keysWentDown_.clear();
  keysWentUp_.clear();
  // A copy: a joystick's sample may not add or remove joysticks, but be safe about it.
  std::vector<Joystick*> sticks = joysticks_;
  for (Joystick* j : sticks) Engine::guarded(j, "joystick sample", [&] { j->sample(*this); });
  if (afterSample_) Engine::guarded(nullptr, "UI events", afterSample_);
}

}  // namespace tl
