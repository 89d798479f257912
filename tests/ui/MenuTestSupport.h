#pragma once
// Helpers for the start menu, finish screen and map tests: a shipped level loaded on an in-memory
// save (with or without the start menu), a counter of one signal on the scene's bus, and the
// level descriptions table as shipped.
#include <string>

#include "ScreensTestSupport.h"
#include "framework/SavedState.h"
#include "framework/SignalBus.h"
#include "game/GameRegistration.h"
#include "platform/ui/Graphics.h"
#include "ui/LevelLabels.h"
#include "ui/LevelIntro.h"
#include "ui/StartMenu.h"

namespace testing_support {

// Loads `buildIndex` of the game's build list, the start menu shown or not; no frame is run.
inline void loadGameLevel(tl::Engine& engine, int buildIndex, bool withMenu) {
  tl::useInMemoryPrefs();
  game::setUpEngine(engine);
  game::StartMenu::showAtFirstLevel = withMenu;
  engine.loadScene(buildIndex);
}

// The first component of type T in the scene, on an active object or not.
template <class T>
T& componentIn(const tl::Scene& scene) {
  T* found = nullptr;
  scene.visit([&](tl::GameObject& o) {
    if (!found) found = o.getComponent<T>();
  }, /*includeInactive=*/true);
  if (!found) throw std::runtime_error("the scene has no such component");
  return *found;
}

inline game::StartMenu& startMenuOf(tl::Engine& engine) { return componentIn<game::StartMenu>(engine.scene()); }

inline game::SignalBus& busOf(tl::Engine& engine) {
  game::SignalBus* bus = startMenuOf(engine).signalBus();
  if (!bus) throw std::runtime_error("the start menu has no signal bus");
  return *bus;
}

// Counts the records of type T raised on a bus.
template <class T>
struct SignalCount {
  int count = 0;
  void on(T) { ++count; }
  explicit SignalCount(game::SignalBus& bus) { bus.Sub(this, &SignalCount::on); }
};

// The level descriptions table the shipped levels name.
inline const game::LevelDescriptions& descriptionsOf(const tl::Scene& scene) {
  const auto& text = componentIn<game::LevelIntroText>(scene);
  if (!text._descriptions) throw std::runtime_error("the level's LevelIntroText has no table");
  return *text._descriptions;
}

inline std::string labelText(const tl::Scene& scene, const std::string& path) {
  auto* label = objectAt(scene, path).getComponent<tl::Label>();
  if (!label) throw std::runtime_error(path + " has no label");
  return label->text;
}

}  // namespace testing_support
