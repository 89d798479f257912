/*
 * Sets up a playable gang scene and gives tests short calls to add bandits and enemies, pass time
 * and ask who holds which formation point. The constructor builds everything inside the load
 * callback and runs the first frame, so the gang is already running when a test begins. Bandits
 * are then spawned from templates and handed to PlayerManager, which the formation checks depend
 * on. The global game state is Game for the arena's lifetime and None afterwards.
 */
#pragma once
// A gang built in code on a flat navigation ground: the gang root with PlayerManager, its
// formation object (the moving point: a kinematic body driven by PlayerMovement) with formation
// points, an Enemies parent, and bandits made from the game's own bandit templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/input/Joystick.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavWorld.h"
#include "platform/physics/Body.h"
#include "player/BusyBanditChecker.h"
#include "player/FreePointChecker.h"
#include "player/IndependentPlayerAI.h"
#include "player/LeaderBanditController.h"
#include "player/PlayerManager.h"
#include "player/PlayerMoveLerping.h"
#include "player/PlayerMovement.h"
#include "ui/UIManager.h"

namespace player_test {

// The component types are registered before the template is loaded, because its JSON names them.
// This runs on every call, so registration must tolerate being repeated.
inline tl::TemplateRef banditTemplate(const std::string& name) {
  tl::registerPlatformTypes();
  game::registerGameTypes();
  tl::TemplateRef t;
  t.path = "templates/" + name + ".json";
  t.asset = tl::data::library(kContent).loadTemplate(t.path);
  return t;
}

// The pointers refer to objects owned by the engine's scene and must not be used after the arena
// is gone.
struct GangArena {
  tl::Engine engine;
  tl::GameObject* root = nullptr;
  tl::GameObject* formation = nullptr;
  tl::GameObject* enemies = nullptr;
  player::PlayerManager* gang = nullptr;
  tl::Body* body = nullptr;
  tl::Joystick* stick = nullptr;
  std::vector<tl::GameObject*> points;

  // `pointOffsets`: the formation points, point 0 first, relative to the formation object.
  explicit GangArena(std::vector<tl::Vec3> pointOffsets = {{0, 0, -2}, {-2.2f, 0, -0.8f}, {2.2f, 0, -0.8f},
                                                           {-2, 0, -3.4f}, {2, 0, -3.4f}},
                     float speedMoving = 425) {
    // Set before loading, since the first frame already runs inside loadAndStep and the components
    // would otherwise start in another state.
    game::UIManager::currentState = game::UIManager::GameState::Game;
    tl::TemplateRef head = banditTemplate("PlayerBandit_Head");
    engine.moduleOrAdd<tl::NavWorld>();
    testing_support::loadAndStep(engine, [&](tl::Scene& s) {
      auto& ground = s.createObject("Ground");
      ground.addComponent<tl::NavSurface>().size = tl::Vec3(80, 0, 80);
      stick = &s.createObject("Joystick").addComponent<tl::Joystick>();
      // Without a dead zone even a slight deflection moves the formation, so tests can use small
      // stick values.
      stick->deadZone = 0;
      enemies = &s.createObject("Enemies");
      root = &s.createObject("Gang");
      formation = &s.createObject("Formation", root);
      body = &formation->addComponent<tl::Body>();
      body->isKinematic = true;
      body->useGravity = false;
      auto& movement = formation->addComponent<player::PlayerMovement>();
      movement.variableJoystick = stick;
      movement.speedMoving = speedMoving;
      for (size_t i = 0; i < pointOffsets.size(); ++i) {
        auto& p = s.createObject("FP" + std::to_string(i), formation);
        p.setLocalPosition(pointOffsets[i]);
        p.addComponent<player::FreePointChecker>();
        // Stored in the order of pointOffsets, so the index returned by pointOf() matches the
        // offset and the number in the FP name.
        points.push_back(&p);
      }
      gang = &root->addComponent<player::PlayerManager>();
      gang->enemiesParent = enemies;
      gang->destinationMovingPoint = formation;
      gang->playerGameObjectBandit = head;
    });
  }
  ~GangArena() { game::UIManager::currentState = game::UIManager::GameState::None; }

  tl::Scene& scene() { return engine.scene(); }
  // Rounds to the nearest frame, so a quotient of 29.99 gives 30 frames and not 29.
  void run(float seconds) { engine.run(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Only places the bandit in the scene. It does not belong to the gang until follower() or
  // headBandit() hands it to PlayerManager.
  tl::GameObject& spawn(const std::string& templateName, tl::Vec3 at) {
    return banditTemplate(templateName).instantiate(scene(), at);
  }
  // A bandit from the barracks template, joined as a follower.
  tl::GameObject& follower(tl::Vec3 at) {
    tl::GameObject& b = spawn("PlayerBandit_OnBase", at);
    gang->AddNewPlayerBandit(b);
    return b;
  }
  tl::GameObject& headBandit(tl::Vec3 at) {
    tl::GameObject& b = spawn("PlayerBandit_Head", at);
    gang->TakeHeadBandit(b);
    return b;
  }
  // Created under the parent that PlayerManager was given as enemiesParent, and with a
  // BusyBanditChecker, which addEnemy is not asked for.
  tl::GameObject& enemy(const std::string& name, tl::Vec3 at, int hp = 100) {
    tl::GameObject& e = addEnemy(scene(), name, at, hp, enemies);
    e.addComponent<player::BusyBanditChecker>();
    return e;
  }
  // The index of the formation point holding `bandit`, or -1.
  int pointOf(const tl::GameObject& bandit) const {
    // Compares addresses, so only this very object matches; if it held two points, the lower index
    // would be returned.
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i]->getComponent<player::FreePointChecker>()->BanditOnThisPoint() == &bandit) return static_cast<int>(i);
    return -1;
  }
};

// Both shortcuts dereference the component unchecked, so pass only a bandit whose template carries
// it.
inline player::PlayerMoveLerping& followerOf(tl::GameObject& b) { return *b.getComponent<player::PlayerMoveLerping>(); }
inline player::LeaderBanditController& headOf(tl::GameObject& b) { return *b.getComponent<player::LeaderBanditController>(); }

}  // namespace player_test
