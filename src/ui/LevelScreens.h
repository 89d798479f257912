#pragma once
// The UI canvas of a level scene, built in code: the `UIManager` with its four screens (main
// menu, HUD with the wallet labels and the restart button, level-complete panel with the next
// button, level-lost screen with its own restart button) and the button bindings.
#include <memory>

#include "platform/scene/Scene.h"
#include "territory/RefreshCitiesLvls.h"

namespace game {

class UIManager;

// The game's town borders, the shared settings asset of the content folder.
constexpr const char* kTownBordersAsset = "settings/RefreshCitiesLvls.json";
std::shared_ptr<RefreshCitiesLvls> gameTownBorders();

struct LevelScreens {
  UIManager* manager = nullptr;
  tl::GameObject* canvas = nullptr;
  tl::GameObject* mainMenu = nullptr;
  tl::GameObject* hud = nullptr;
  tl::GameObject* levelComplete = nullptr;
  tl::GameObject* levelLose = nullptr;
  tl::GameObject* playButton = nullptr;
  tl::GameObject* hudRestartButton = nullptr;
  tl::GameObject* loseRestartButton = nullptr;
  tl::GameObject* nextButton = nullptr;
  tl::GameObject* finalPanel = nullptr;
  tl::GameObject* moneyLabel = nullptr;
  tl::GameObject* gunMoneyLabel = nullptr;
};

// Builds the canvas "UI" at the root of `scene` (reference resolution 1080 x 1920).
LevelScreens buildLevelScreens(tl::Scene& scene, std::shared_ptr<RefreshCitiesLvls> towns = gameTownBorders());

}  // namespace game
