#pragma once
// The pause menu of the window: Resume, Restart (asks to confirm), Settings, a reset of progress
// (asks twice) and Quit. While it is open the frame loop stands still. The menu's pages and what
// its buttons do live here; the window draws them.
#include "platform/scene/Engine.h"

namespace game {

class PauseMenu {
 public:
  enum class Page { Closed, Main, ConfirmRestart, Settings, ConfirmReset, ConfirmResetAgain };

  explicit PauseMenu(tl::Engine& engine) : engine_(engine) {}

  bool isOpen() const { return page_ != Page::Closed; }
  Page page() const { return page_; }

  // The pause key or button: opens the menu, steps back from a page, closes it from the top.
  void Toggle();
  void Resume() { page_ = Page::Closed; }
  void AskRestart() { page_ = Page::ConfirmRestart; }
  // Restarts the level as the level-lost screen's button does, and closes the menu.
  void ConfirmRestart();
  void OpenSettings() { page_ = Page::Settings; }
  void AskReset() { page_ = Page::ConfirmReset; }
  // The first yes asks again; the second forgets every saved value and starts the game afresh
  // from the boot scene. False (menu left open) when the saved state could not be cleared.
  bool ConfirmReset();
  // Back to the menu's top page.
  void Back() { page_ = Page::Main; }
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  tl::Engine& engine_;
  Page page_ = Page::Closed;
  bool quit_ = false;
};

}  // namespace game
