#pragma once
// Draws the pause menu's pages with Dear ImGui: the top page (Resume, Restart, Settings, Reset
// progress, Quit), the two confirmations, and the settings page with every option of the
// player's settings file, each applied the moment it changes. Also the reader for a document the
// game asked to show (the privacy text).
#include <string>

namespace game {
class PauseMenu;
}

namespace desktop {

struct SettingsPageState {
  // The key option waiting for a key press ("keys.up"), or "".
  std::string capturing;
  // The last problem a change met (a value the file refused to take).
  std::string problem;
};

void drawPauseMenu(game::PauseMenu& menu, SettingsPageState& page);
// A scrolling window with `text`; false once the player closed it.
bool drawDocument(const std::string& title, const std::string& text);

}  // namespace desktop
