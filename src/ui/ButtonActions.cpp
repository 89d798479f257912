#include "ui/ButtonActions.h"

#include <map>
#include <set>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "ui/StartMenu.h"

namespace game {

namespace {
const std::map<std::string, std::set<std::string>>& operationsOf() {
  static const std::map<std::string, std::set<std::string>> ops = {
      {"attack", {"AttackEnemies"}},
      // The level-complete screen's button, and the one button of a finish view.
      {"next", {"LoadNextLevel", "OnCollect"}},
      {"restart", {"RestartLevel"}},
      {"play", {"OnPlayButton"}},
      // The rank pop-up and the new-town pop-up.
      {"popup", {"PopUpZirazNextRank", "ClosePopUp"}},
      {"settings", {"OpenView"}},
  };
  return ops;
}
}  // namespace

tl::Button* buttonFor(const tl::Scene& scene, const std::string& action) {
  auto it = operationsOf().find(action);
  if (it == operationsOf().end()) return nullptr;
  for (tl::Button* b : scene.findObjectsOfType<tl::Button>()) {
    if (!b->isActiveAndEnabled() || !b->interactable) continue;
    for (const tl::OperationBinding& binding : b->onClick.bindings)
      if (it->second.count(binding.operation)) return b;
  }
  return nullptr;
}

bool pressButtonFor(const tl::Scene& scene, const std::string& action) {
  if (tl::Button* b = buttonFor(scene, action)) {
    b->click();
    return true;
  }
  // The tap-to-start panel has no button: "play" answers it as a tap would.
  if (action == "play")
    for (StartMenu* menu : scene.findObjectsOfType<StartMenu>())
      if (menu->isShowing()) {
        menu->OnClick();
        return true;
      }
  return false;
}

}  // namespace game
