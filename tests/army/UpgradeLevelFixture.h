#pragma once
// A shipped level loaded from the content with a fresh in-memory save (`prefs` runs first), in
// the game state Game: the home area's pads, the army's interface in the HUD (and in level 1 the
// flag's gate). The leader is moved by hand and lifts the finger with `tap`; a level without a
// leader of its own gets one.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "army/UnitSpawnController.h"
#include "economy/LevelWallets.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect.h"
#include "ui/UIManager.h"

namespace army_test {

using testing_support::kFrame;

struct Level {
  tl::Engine engine{tl::EngineConfig{1, false}};
  tl::Scene* scene = nullptr;
  army::UnitSpawnController* army = nullptr;
  tl::GameObject* leader = nullptr;

  static constexpr const char* kPads = "HomeArea/UpgradePadsSet/";
  static constexpr const char* kUi = "UI/HUD/ArmyProgress/";

  explicit Level(int buildIndex, const std::function<void()>& prefs = {}, const std::string& content = game::contentDir()) {
    tl::useInMemoryPrefs();
    game::setUpEngine(engine, content);
    if (prefs) prefs();
    engine.loadScene(buildIndex);
    game::UIManager::currentState = game::UIManager::GameState::Game;
    engine.step(kFrame);
    scene = &engine.scene();
    army = scene->findObject("HomeArea")->getComponent<army::UnitSpawnController>();
    leader = scene->findWithTag("PlayerLeader");
    if (!leader) {
      leader = &scene->createObject("Leader");
      leader->setTag("PlayerLeader");
      leader->addComponent<tl::CharacterMover>();
    }
    walkAway();
  }
  ~Level() { game::UIManager::resetStatics(); }

  // The object at `path`, active or not.
  tl::GameObject& at(const std::string& path) const {
    tl::GameObject* o = nullptr;
    for (tl::GameObject* root : scene->roots()) {
      const std::string name = path.substr(0, path.find('/'));
      if (root->name() == name) o = root;
    }
    EXPECT_NE(o, nullptr) << path;
    size_t from = path.find('/');
    while (o && from != std::string::npos) {
      const size_t to = path.find('/', from + 1);
      o = o->findChild(path.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1));
      from = to;
    }
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& get(const std::string& path) const {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }

  void run(float seconds) { engine.run(static_cast<int>(seconds / kFrame + 0.5f)); }
  // The leader stands at `path`'s object (and the trigger hears of it).
  void standAt(const std::string& path) {
    leader->setPosition(at(path).position());
    engine.run(3);
  }
  void walkAway() {
    leader->setPosition({30, 0, -30});
    engine.run(3);
  }
  // Runs until `done` holds or `seconds` pass; true when it held.
  bool runUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      engine.step(kFrame);
    }
    return done();
  }
  // Closes the rank pop-up with a press and release on its button, as a player does.
  void closePopUp() {
    tl::GameObject& button = at(std::string(kUi) + "RankPopUp/Panel/CloseButton");
    const tl::Vec3 p = button.getComponent<tl::Rect>()->screenPosition();
    tap({p.x, p.y});
  }
  void tap() {
    tap({540, 1700});
  }
  void tap(tl::Vec2 at) {
    tl::Input::of(engine).pointerDown(at);
    engine.step(kFrame);
    tl::Input::of(engine).pointerUp();
    engine.step(kFrame);
  }
};

}  // namespace army_test
