#include "game/GameRegistration.h"

#include <cstdlib>

#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace game {

namespace {
// Boot: moves on to the first level once everything has started.
class BootLoader final : public tl::Component {
 public:
  int firstLevel = 1;

 protected:
  void onStart() override { engine().loadScene(firstLevel); }
};
}  // namespace

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  tl::reg::type<BootLoader>("BootLoader", "loads the first level once the boot scene has started")
      .field("firstLevel", &BootLoader::firstLevel, "build index of the level to load");
}

std::string contentDir() {
  if (const char* env = std::getenv("TURFLINE_CONTENT"); env && *env) return env;
  return TURFLINE_CONTENT_DIR;
}

std::vector<tl::SceneEntry> buildList(const std::string& dir) {
  tl::registerPlatformTypes();
  registerGameTypes();
  return tl::data::library(dir).buildList();
}

void setUpEngine(tl::Engine& engine, const std::string& dir) {
  auto list = buildList(dir);
  tl::data::library(dir).project().applyTo(engine);
  engine.setBuildList(std::move(list));
}

}  // namespace game
