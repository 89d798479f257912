#pragma once
// Input, sampled once per frame. The front end (the window, or an input script in headless runs)
// writes device state at any time; at the start of each frame the input module takes a sample,
// and every reader in that frame (per-frame, physics-step and after-frame hooks, routine
// conditions) sees the same held / pressed / released values and the same pointer position.
//
// Screen coordinates are pixels with the origin at the bottom-left corner and Y up.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Engine.h"

namespace tl {

// The screen a headless run has until something sets another (a phone held upright).
inline constexpr float kDefaultScreenWidth = 1080.0f;
inline constexpr float kDefaultScreenHeight = 1920.0f;

class Joystick;

// The kind of device the player last used, as the front end reports it (for on-screen hints).
enum class InputDevice { KeysAndMouse, Touch, Gamepad };

// One call of the front-end side, as a listener (the input recorder) hears it.
struct DeviceEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Stick, Screen };
  Kind kind;
  Vec2 value{0.0f};          // pointer position, stick axes or screen size
  bool hasValue = true;      // false for a stick let go
  std::string key;
};

// The state of the frame, as readers see it.
struct InputFrame {
  bool held = false;      // the primary pointer is down (or a stick counts as a held pointer)
  bool pressed = false;   // it went down since the previous frame
  bool released = false;  // it came up since the previous frame
  Vec2 position{0.0f};    // pixels
  // The pointer itself (a mouse button or a touch), never a stick: only these press and click UI
  // buttons. A cancelled pointer (the window lost the focus) comes up without a device release.
  bool deviceHeld = false;
  bool devicePressed = false;
  bool deviceReleased = false;
  // Stick axes from keys, a gamepad or a script; when present the joystick reads them directly.
  std::optional<Vec2> stick;
  std::set<std::string> keysHeld, keysPressed, keysReleased;
};

class Input final : public EngineModule {
 public:
  explicit Input(Engine& engine);
  // The engine's input module, made on first use.
  static Input& of(Engine& engine) { return engine.moduleOrAdd<Input>(); }

  // --- readers (constant within a frame)
  const InputFrame& frame() const { return frame_; }
  bool pointerHeld() const { return frame_.held; }
  bool pointerPressed() const { return frame_.pressed; }
  bool pointerReleased() const { return frame_.released; }
  Vec2 pointerPosition() const { return frame_.position; }
  bool deviceHeld() const { return frame_.deviceHeld; }
  bool devicePressed() const { return frame_.devicePressed; }
  bool deviceReleased() const { return frame_.deviceReleased; }
  bool key(const std::string& name) const { return frame_.keysHeld.count(name) > 0; }
  bool keyPressed(const std::string& name) const { return frame_.keysPressed.count(name) > 0; }
  bool keyReleased(const std::string& name) const { return frame_.keysReleased.count(name) > 0; }
  // Development keys (recolouring barracks, logging the army): pressed this frame, and only
  // while development keys are on (the --dev runs); never in normal play.
  bool developmentKeyPressed(const std::string& name) const { return developmentKeys_ && keyPressed(name); }
  void setDevelopmentKeys(bool on) { developmentKeys_ = on; }
  bool developmentKeys() const { return developmentKeys_; }
  Vec2 screenSize() const { return screen_; }

  // --- front-end side (device state; taken at the next sample). Pointer positions off the
  // screen (a drag leaving the window) are taken at the screen's edge.
  void pointerDown(Vec2 position);
  void pointerUp();
  // The pointer lets go without a release of its own (the window lost the focus): gameplay hears
  // the logical release as from pointerUp, a UI button pressed by it is let go without a click.
  void pointerCancel();
  void pointerMove(Vec2 position);
  void keyDown(const std::string& name);
  void keyUp(const std::string& name);
  // A stick (keys, gamepad, script axes): while set the pointer counts as held; clearing it is a
  // release unless a real pointer is still down.
  void setStick(std::optional<Vec2> axes);
  void setScreenSize(Vec2 pixels);
  // With this on, W A S D and the arrow keys ("Up", "Down", "Left", "Right") make a stick of
  // their own while no other stick is set; the pointer counts as held while any of them is down.
  void setKeysDriveStick(bool on);
  bool keysDriveStick() const { return keysDriveStick_; }
  // The device the player last used; keys and mouse until the front end says otherwise.
  void setDevice(InputDevice device) { device_ = device; }
  InputDevice device() const { return device_; }
  // Called at the start of each frame, before the sample (headless input scripts).
  void setFeeder(std::function<void(Input&)> feeder) { feeder_ = std::move(feeder); }
  std::function<void(Input&)> feeder() const { return feeder_; }
  // True while the feeder runs: what it changes counts for the frame being sampled, not the next.
  bool feeding() const { return feeding_; }
  // Hears every front-end call above as it is made (recording); none by default. Screen sizes
  // are heard only when they change.
  void setListener(std::function<void(const DeviceEvent&)> listener) { listener_ = std::move(listener); }

  // Joysticks and the UI event system take part in the sample; they register while enabled.
  void addJoystick(Joystick* joystick);
  void removeJoystick(Joystick* joystick);
  // Runs after each sample (the UI event system).
  void setAfterSample(std::function<void()> fn) { afterSample_ = std::move(fn); }

  Engine& engine() const { return engine_; }
  ModuleOrder order() const override { return ModuleOrder::Input; }
  void beginFrame() override;

 private:
  Vec2 onScreen(Vec2 position) const;
  Engine& engine_;
  InputFrame frame_;
  // Device state since the last sample.
  std::optional<Vec2> effectiveStick() const;
  bool logicalHeld() const { return deviceDown_ || effectiveStick().has_value(); }
  void noteHeldChange(bool wasHeld);

  bool deviceDown_ = false;
  bool wentDown_ = false, wentUp_ = false;  // of the logical pointer
  bool deviceWentDown_ = false, deviceWentUp_ = false;  // of the pointer itself
  bool developmentKeys_ = false;
  Vec2 devicePosition_{0.0f};
  std::optional<Vec2> stick_;
  std::set<std::string> keysDown_, keysWentDown_, keysWentUp_;
  Vec2 screen_{kDefaultScreenWidth, kDefaultScreenHeight};
  bool keysDriveStick_ = false;
  InputDevice device_ = InputDevice::KeysAndMouse;
  void tell(const DeviceEvent& e) const {
    if (listener_) listener_(e);
  }

  std::function<void(Input&)> feeder_;
  bool feeding_ = false;
  std::function<void(const DeviceEvent&)> listener_;
  std::function<void()> afterSample_;
  std::vector<Joystick*> joysticks_;
};

}  // namespace tl
