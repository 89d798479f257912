#pragma once
// Keys and gamepad buttons for the on-screen buttons: an action ("attack", "next", "restart",
// "play", "popup", "settings") clicks the first shown, clickable button of the scene bound to
// that action's operation, as a tap on it would; "play" also starts the level from the
// tap-to-start panel, which has no button.
#include <string>

namespace tl {
class Button;
class Scene;
}  // namespace tl

namespace game {

// The button an action would press now, or null when none is shown.
tl::Button* buttonFor(const tl::Scene& scene, const std::string& action);
// Clicks it; false when there is none.
bool pressButtonFor(const tl::Scene& scene, const std::string& action);

}  // namespace game
