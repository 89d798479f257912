#include "game/GameRegistration.h"

#include <cstdio>

#include "platform/scene/Component.h"

namespace game {

namespace {
// Boot: moves on to the first level once everything has started.
class BootLoader final : public tl::Component {
 public:
  std::string typeName() const override { return "BootLoader"; }

 protected:
  void onStart() override { engine().loadScene(1); }
};

void buildLevel(tl::Scene& scene) {
  auto& system = scene.createObject("System");
  (void)system;
  auto& ground = scene.createObject("Ground");
  ground.setLocalScale({60, 1, 60});
  auto& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.setLocalPosition({0, 18, -14});
  camera.setLocalEuler({50, 0, 0});
}
}  // namespace

void registerGameTypes() {}

std::vector<tl::SceneEntry> buildList() {
  std::vector<tl::SceneEntry> list;
  list.push_back({"Boot", [](tl::Scene& scene) {
                    scene.createObject("System").addComponent<BootLoader>();
                  }});
  for (int i = 1; i <= 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d", i);
    list.push_back({name, buildLevel});
  }
  return list;
}

void setUpEngine(tl::Engine& engine) {
  registerGameTypes();
  engine.setBuildList(buildList());
}

}  // namespace game
