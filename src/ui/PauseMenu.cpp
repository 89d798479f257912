/*
 * Steps through the pause menu's pages and carries out the two confirmed actions, restart and
 * reset, each of which closes the menu before a scene is loaded.
 */
#include "ui/PauseMenu.h"

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "ui/UIManager.h"

namespace game {

void PauseMenu::Toggle() {
  switch (page_) {
    case Page::Closed: page_ = Page::Main; break;
    case Page::Main: page_ = Page::Closed; break;
    default: page_ = Page::Main; break;
  }
}

void PauseMenu::ConfirmRestart() {
  page_ = Page::Closed;
  if (!engine_.hasScene()) return;
  if (UIManager* ui = engine_.scene().findObjectOfType<UIManager>()) ui->RestartLevel();
  else engine_.loadScene(engine_.activeBuildIndex());
}

bool PauseMenu::ConfirmReset() {
  if (page_ == Page::ConfirmReset) {
    page_ = Page::ConfirmResetAgain;
    return true;
  }
  // From any page but the second question this changes nothing, so saved values are cleared only
  // after two yeses.
  if (page_ != Page::ConfirmResetAgain) return false;
  tl::PrefsStore& store = tl::prefs();
  if (!store.clear()) {
    tl::log::error("reset of progress: the saved state could not be cleared (" + store.lastError() +
                   "); progress is kept");
    // The page stays on the second question, so another yes tries the clearing again.
    return false;
  }
  tl::log::info("reset of progress: every saved value is forgotten; the game starts afresh");
  page_ = Page::Closed;
  engine_.loadScene(0);
  return true;
}

}  // namespace game
