/*
 * Turns SDL events into calls on the engine's input, keeping just enough state to know what is
 * held. Keys and pad axes are first recorded, then combined into one stick value that is passed on
 * only when it changes. Mouse and touch both drive the single pointer, with positions flipped to a
 * bottom-left origin. Losing the window's focus undoes whatever is held, so nothing stays pressed
 * while the window gets no events.
 */
#include "SdlInput.h"

#include <cmath>

#include "platform/input/Input.h"

namespace desktop {

namespace {
constexpr float kPadDeadZone = 0.2f;

// The direction a movement key pushes, or zero for other keys.
tl::Vec2 keyDirection(SDL_Keycode k) {
  switch (k) {
    case SDLK_w: case SDLK_UP: return {0, 1};
    case SDLK_s: case SDLK_DOWN: return {0, -1};
    case SDLK_d: case SDLK_RIGHT: return {1, 0};
    case SDLK_a: case SDLK_LEFT: return {-1, 0};
    default: return {0, 0};
  }
}
// Relies on every movement key having a non-zero direction: zero is how keyDirection says "not one
// of mine".
bool isMovementKey(SDL_Keycode k) { return keyDirection(k) != tl::Vec2(0.0f); }
}  // namespace

SdlInput::SdlInput() {
  // Touches are handled as touches; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlInput::~SdlInput() {
  if (controller_) SDL_GameControllerClose(controller_);
}

// Any held movement key hides the pad, even when the keys cancel out. An empty result means no
// stick is held, which differs from a held stick at zero.
std::optional<tl::Vec2> SdlInput::stick() const {
  if (!movementKeys_.empty()) {
    // Normalizing keeps diagonals no faster than straight lines: W and D sum to (1, 1) and give
    // about (0.71, 0.71); W and Up sum to (0, 2) and give (0, 1).
    tl::Vec2 sum(0.0f);
    for (SDL_Keycode k : movementKeys_) sum += keyDirection(k);
    // Opposite keys cancel; the stick still counts as held.
    return glm::length(sum) > 0 ? glm::normalize(sum) : tl::Vec2(0.0f);
  }
  // Past the dead zone the tilt goes through unscaled, so 0.5 stays 0.5; a corner such as (1, 1),
  // of length 1.41, is cut back to length 1.
  if (glm::length(pad_) > kPadDeadZone) return glm::length(pad_) > 1 ? glm::normalize(pad_) : pad_;
  return std::nullopt;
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
  // Keys and pad must both be cleared before updateStick, which recomputes the stick from them and
  // would otherwise report it as still held.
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
  // SDL gives touches as fractions of the window, already scaled by the caller to drawable pixels,
  // so pixelsPerPoint must not be applied again.
  auto pixel = [&](float x, float y) { return tl::Vec2(x, screenHeight - y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        input.pointerDown(point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = false;
        // Moves first, so that the release happens where the button came up and not at the last
        // motion event.
        input.pointerMove(point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        input.pointerUp();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input.pointerMove(point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      // The first finger owns the pointer until it lifts; later ones are ignored, since their ids
      // do not match finger_.
      if (!finger_) {
        finger_ = e.tfinger.fingerId;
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
      // Auto-repeat is dropped, so a held key gives one keyDown.
      if (e.key.repeat) break;
      keysDown_.insert(SDL_GetKeyName(e.key.keysym.sym));
      input.keyDown(SDL_GetKeyName(e.key.keysym.sym));
      if (isMovementKey(e.key.keysym.sym)) {
        movementKeys_.insert(e.key.keysym.sym);
        updateStick(input);
      }
      break;
    case SDL_KEYUP:
      keysDown_.erase(SDL_GetKeyName(e.key.keysym.sym));
      input.keyUp(SDL_GetKeyName(e.key.keysym.sym));
      // Erases nothing if releaseAll already let the key go, and the stick is then left alone.
      if (movementKeys_.erase(e.key.keysym.sym)) updateStick(input);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is an instance id, whereas on arrival it is a device index, hence the
      // lookup before comparing.
      if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        pad_ = tl::Vec2(0.0f);
        updateStick(input);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // Full negative travel is -32768, a hair past -1; stick() normalizes lengths above 1.
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_.x = v;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad_.y = -v;  // the pad's Y grows downward
      else break;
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
