#include "ui/ButtonActions.h"

#include <map>
#include <set>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace game {

namespace {
const std::map<std::string, std::set<std::string>>& operationsOf() {
  static const std::map<std::string, std::set<std::string>> ops = {
      {"attack", {"AttackEnemies"}},         {"next", {"LoadNextLevel"}},   {"restart", {"RestartLevel"}},
      {"play", {"OnPlayButton"}},            {"popup", {"PopUpZirazNextRank"}}, {"settings", {"OpenView"}},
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
  tl::Button* b = buttonFor(scene, action);
  if (!b) return false;
  b->click();
  return true;
}

}  // namespace game
