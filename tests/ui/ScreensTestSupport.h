#pragma once
// Helpers for the screen tests: the game's own levels with their UI canvas, objects by path
// (hidden ones too) and clicks through the real input sample.
#include <stdexcept>
#include <string>

#include "TestLevels.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Rect.h"
#include "ui/UIManager.h"

namespace testing_support {

// The object at `path` ("UI/HUD/RestartButton"), active or not.
inline tl::GameObject& objectAt(const tl::Scene& scene, const std::string& path) {
  tl::GameObject* found = nullptr;
  scene.visit([&](tl::GameObject& o) {
    if (!found && o.path() == path) found = &o;
  }, /*includeInactive=*/true);
  if (!found) throw std::runtime_error("no object at " + path);
  return *found;
}

inline game::UIManager& uiManager(tl::Engine& engine) {
  auto* m = engine.scene().findObjectOfType<game::UIManager>();
  if (!m) throw std::runtime_error("the active scene has no UIManager");
  return *m;
}

// The game's build list on an in-memory saved state, with `buildIndex` loaded and its first frame run.
inline void startGameLevel(tl::Engine& engine, int buildIndex) {
  tl::useInMemoryPrefs();
  game::setUpEngine(engine);
  engine.loadScene(buildIndex);
  engine.step(kFrame);
}

// Presses and releases the pointer over the centre of `object`'s rectangle, a frame each.
inline void clickOn(tl::Engine& engine, tl::GameObject& object) {
  auto* rect = object.getComponent<tl::Rect>();
  if (!rect) throw std::runtime_error(object.path() + " has no rectangle to click");
  const tl::Vec3 at = rect->screenPosition();
  tl::Input& input = tl::Input::of(engine);
  input.pointerDown({at.x, at.y});
  engine.step(kFrame);
  input.pointerUp();
  engine.step(kFrame);
}

}  // namespace testing_support
