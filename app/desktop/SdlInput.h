#pragma once
// Feeds the window's devices to the engine's input: the mouse and the first touch are the
// pointer; the four movement keys (W A S D unless the player bound others), the arrow keys and a
// gamepad's left stick are the stick (which holds the pointer while any of them is active); every
// key goes through by its name ("W", "Left", "Space"). Keys and gamepad buttons bound to an
// action ("attack", "pause", ...) queue that action for the session to carry out.
#include <SDL.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/device/Haptics.h"

namespace tl {
class Input;
}
namespace services {
class GameSettings;
}

namespace desktop {

struct InputBindings {
  SDL_Keycode up = SDLK_w, down = SDLK_s, left = SDLK_a, right = SDLK_d;
  std::map<SDL_Keycode, std::string> keyActions;
  std::map<int, std::string> padActions;  // SDL_GameControllerButton
  // The player's bindings; a key name SDL does not know keeps that option's default, with a line
  // in `problems`.
  static InputBindings from(const services::GameSettings& settings, std::vector<std::string>* problems = nullptr);
};

}  // namespace desktop

namespace desktop {

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The screen is the drawable, in pixels; `screenHeight` turns SDL's top-left origin into the
  // engine's bottom-left one. `pixelsPerPoint` is above 1 on high-density displays.
  void handle(const SDL_Event& e, tl::Input& input, float screenWidth, float screenHeight, float pixelsPerPoint = 1);
  // Lets go of every key, the pointer and the stick (the window lost the focus).
  void releaseAll(tl::Input& input);
  // The stick from keys (first) or the gamepad; nothing when neither is active.
  std::optional<tl::Vec2> stick() const;
  // Plays a pulse as the open gamepad's rumble; false when there is no pad or it cannot rumble.
  bool rumble(const tl::HapticPulse& pulse);
  void setBindings(InputBindings bindings);
  const InputBindings& bindings() const { return bindings_; }
  // The actions the keys and gamepad buttons asked for since the last call, in order.
  std::vector<std::string> takeActions();

 private:
  void updateStick(tl::Input& input);
  tl::Vec2 keyDirection(SDL_Keycode k) const;
  bool isMovementKey(SDL_Keycode k) const { return keyDirection(k) != tl::Vec2(0.0f); }

  InputBindings bindings_;
  std::vector<std::string> actions_;

  std::set<SDL_Keycode> movementKeys_;
  std::set<std::string> keysDown_;
  bool mouseDown_ = false;
  tl::Vec2 pad_{0.0f};
  std::optional<SDL_FingerID> finger_;
  std::optional<tl::Vec2> lastStick_;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace desktop
