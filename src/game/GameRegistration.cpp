#include "game/GameRegistration.h"

#include <cstdio>

#include "economy/LevelWallets.h"
#include "economy/MoneySystem.h"
#include "framework/FirstScene.h"
#include "framework/MonoDI.h"
#include "framework/SavedState.h"
#include "framework/SceneProgression.h"
#include "framework/WaitSystem.h"
#include "platform/scene/Component.h"
#include "services/AnalyticsHandler.h"

namespace game {

// The system object every scene carries: the injector and the shared services.
tl::GameObject& buildSystems(tl::Scene& scene) {
  auto& systems = scene.createObject("Systems");
  systems.addComponent<MonoDI>();
  systems.addComponent<SceneProgression>();
  systems.addComponent<AnalyticsHandler>();
  systems.addComponent<MoneySystem>();
  systems.addComponent<WaitSystem>();
  return systems;
}

namespace {
void buildBoot(tl::Scene& scene) { buildSystems(scene).addComponent<FirstScene>(); }

void buildLevel(tl::Scene& scene) {
  buildSystems(scene);
  auto& wallets = scene.createObject("LevelRules");
  wallets.addComponent<MoneyManager>();
  wallets.addComponent<GunMoneySystem>();
  auto& ground = scene.createObject("Ground");
  ground.setLocalScale({60, 1, 60});
  auto& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.setLocalPosition({0, 18, -14});
  camera.setLocalEuler({50, 0, 0});
}
}  // namespace

tl::SceneEntry bootScene() { return {"Boot", buildBoot}; }

tl::SceneEntry levelScene(const std::string& name) { return {name, buildLevel}; }

void registerGameTypes() {}

std::vector<tl::SceneEntry> buildList() {
  std::vector<tl::SceneEntry> list;
  list.push_back(bootScene());
  for (int i = 1; i <= 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d", i);
    list.push_back(levelScene(name));
  }
  return list;
}

void setUpEngine(tl::Engine& engine) {
  registerGameTypes();
  bindPersistentSavedState();
  engine.setBuildList(buildList());
}

}  // namespace game
