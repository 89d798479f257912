#include "SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "services/GameSettings.h"

namespace desktop {

namespace {
constexpr float kPadDeadZone = 0.2f;

SDL_Keycode keyNamed(const services::GameSettings& s, const std::string& option, std::vector<std::string>* problems) {
  const std::string& name = s.text(option);
  SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  if (k != SDLK_UNKNOWN) return k;
  const services::SettingSpec* spec = services::findSettingSpec(option);
  if (problems) problems->push_back(option + ": no key is called '" + name + "'; using " + spec->defaultValue);
  return SDL_GetKeyFromName(spec->defaultValue.c_str());
}
}  // namespace

InputBindings InputBindings::from(const services::GameSettings& s, std::vector<std::string>* problems) {
  InputBindings b;
  b.up = keyNamed(s, "keys.up", problems);
  b.down = keyNamed(s, "keys.down", problems);
  b.left = keyNamed(s, "keys.left", problems);
  b.right = keyNamed(s, "keys.right", problems);
  for (const std::string& action : services::buttonActions()) {
    b.keyActions[keyNamed(s, "keys." + action, problems)] = action;
    const std::string& pad = s.text("pad." + action);
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(pad.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) b.padActions[button] = action;
  }
  return b;
}

// The direction a movement key pushes, or zero for other keys. The arrow keys move too, unless
// the player gave one of them to a button.
tl::Vec2 SdlInput::keyDirection(SDL_Keycode k) const {
  if (k == bindings_.up) return {0, 1};
  if (k == bindings_.down) return {0, -1};
  if (k == bindings_.right) return {1, 0};
  if (k == bindings_.left) return {-1, 0};
  if (bindings_.keyActions.count(k)) return {0, 0};
  switch (k) {
    case SDLK_UP: return {0, 1};
    case SDLK_DOWN: return {0, -1};
    case SDLK_RIGHT: return {1, 0};
    case SDLK_LEFT: return {-1, 0};
    default: return {0, 0};
  }
}

void SdlInput::setBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  // Keys held under the old bindings push no more.
  movementKeys_.clear();
}

std::vector<std::string> SdlInput::takeActions() {
  std::vector<std::string> out;
  out.swap(actions_);
  return out;
}

SdlInput::SdlInput() {
  // Touches are handled as touches; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
}

std::optional<tl::Vec2> SdlInput::stick() const {
  if (!movementKeys_.empty()) {
    tl::Vec2 sum(0.0f);
    for (SDL_Keycode k : movementKeys_) sum += keyDirection(k);
    // Opposite keys cancel; the stick still counts as held.
    return glm::length(sum) > 0 ? glm::normalize(sum) : tl::Vec2(0.0f);
  }
  if (glm::length(pad_) > kPadDeadZone) return glm::length(pad_) > 1 ? glm::normalize(pad_) : pad_;
  return std::nullopt;
}

bool SdlInput::rumble(const tl::HapticPulse& pulse) {
  if (!controller_) return false;
  const float strength = std::clamp(pulse.strength, 0.0f, 1.0f);
  const auto motor = static_cast<Uint16>(strength * 65535.0f);
  return SDL_GameControllerRumble(controller_, motor, motor, static_cast<Uint32>(std::max(pulse.milliseconds, 0))) == 0;
}

void SdlInput::updateStick(tl::Input& input) {
  auto now = stick();
  if (now == lastStick_) return;
  lastStick_ = now;
  input.setStick(now);
}

void SdlInput::releaseAll(tl::Input& input) {
  for (const std::string& k : keysDown_) input.keyUp(k);
  keysDown_.clear();
  movementKeys_.clear();
  pad_ = tl::Vec2(0.0f);
  updateStick(input);
  // Losing the focus is no click: a button pressed before it is let go without one.
  if (mouseDown_ || finger_) input.pointerCancel();
  mouseDown_ = false;
  finger_.reset();
}

void SdlInput::handle(const SDL_Event& e, tl::Input& input, float screenWidth, float screenHeight,
                      float pixelsPerPoint) {
  // Mouse positions come in window points; the engine works in drawable pixels.
  auto point = [&](float x, float y) { return tl::Vec2(x * pixelsPerPoint, screenHeight - y * pixelsPerPoint); };
  auto pixel = [&](float x, float y) { return tl::Vec2(x, screenHeight - y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        input.setDevice(tl::InputDevice::KeysAndMouse);
        input.pointerDown(point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = false;
        input.pointerMove(point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        input.pointerUp();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.pointerMove(point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
        input.setDevice(tl::InputDevice::Touch);
        input.pointerDown(pixel(e.tfinger.x * screenWidth, e.tfinger.y * screenHeight));
      }
      break;
    case SDL_FINGERMOTION:
      if (finger_ == e.tfinger.fingerId) input.pointerMove(pixel(e.tfinger.x * screenWidth, e.tfinger.y * screenHeight));
      break;
    case SDL_FINGERUP:
      if (finger_ == e.tfinger.fingerId) {
        finger_.reset();
        input.pointerMove(pixel(e.tfinger.x * screenWidth, e.tfinger.y * screenHeight));
        input.pointerUp();
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      input.setDevice(tl::InputDevice::KeysAndMouse);
      keysDown_.insert(SDL_GetKeyName(e.key.keysym.sym));
      input.keyDown(SDL_GetKeyName(e.key.keysym.sym));
      if (isMovementKey(e.key.keysym.sym)) {
        movementKeys_.insert(e.key.keysym.sym);
        updateStick(input);
      } else if (auto a = bindings_.keyActions.find(e.key.keysym.sym); a != bindings_.keyActions.end()) {
        actions_.push_back(a->second);
      }
      break;
    case SDL_KEYUP:
      keysDown_.erase(SDL_GetKeyName(e.key.keysym.sym));
      input.keyUp(SDL_GetKeyName(e.key.keysym.sym));
      if (movementKeys_.erase(e.key.keysym.sym)) updateStick(input);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
      if (controller_) input.setDevice(tl::InputDevice::Gamepad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        pad_ = tl::Vec2(0.0f);
        updateStick(input);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto a = bindings_.padActions.find(e.cbutton.button); a != bindings_.padActions.end())
        actions_.push_back(a->second);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.x = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.y = -v;  // the pad's Y grows downward
      else break;
      if (std::fabs(v) > 0.3f) input.setDevice(tl::InputDevice::Gamepad);
      updateStick(input);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(input);
      break;
    default: break;
  }
}

}  // namespace desktop
