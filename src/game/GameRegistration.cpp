#include "game/GameRegistration.h"

#include <cstdlib>

#include "economy/EconomyTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/SavedState.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "services/ServicesTypes.h"
#include "ui/LevelScreens.h"
#include "ui/ScreenTypes.h"

namespace game {

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerFrameworkTypes();
  registerEconomyTypes();
  registerServicesTypes();
  registerScreenTypes();
}

std::string contentDir() {
  if (const char* env = std::getenv("TURFLINE_CONTENT"); env && *env) return env;
  return TURFLINE_CONTENT_DIR;
}

std::vector<tl::SceneEntry> buildList(const std::string& dir) {
  tl::registerPlatformTypes();
  registerGameTypes();
  std::vector<tl::SceneEntry> list = tl::data::library(dir).buildList();
  // Every level scene gets its UI canvas with the four screens.
  for (size_t i = 1; i < list.size(); ++i)
    list[i].build = [level = std::move(list[i].build)](tl::Scene& scene) {
      level(scene);
      buildLevelScreens(scene);
    };
  return list;
}

void setUpEngine(tl::Engine& engine, const std::string& dir) {
  auto list = buildList(dir);
  tl::data::library(dir).project().applyTo(engine);
  engine.setBuildList(std::move(list));
  bindPersistentSavedState();
}

}  // namespace game
