/*
 * Supplies the scene parts that the player tests share. A test calls the build functions inside a
 * scene build and then steps the engine. From there the stick set on the input reaches the leader
 * through the joystick its movement component points to, and enemies are recognised by the layer
 * in its mask.
 */
#pragma once
// A small arena built in code: a joystick, the leader at the origin facing +Z (with its mover,
// animation, health and controls) and enemies placed where a test needs them.
#include <string>

#include "TestSupport.h"
#include "platform/animation/AnimationController.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace player_test {

using testing_support::kFrame;
inline const std::string kContent = TURFLINE_CONTENT_DIR;
// Scenes built in code set layers by number, so these two must agree with the layer numbers that
// the tests and the leader's enemy mask rely on.
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

inline void animate(tl::GameObject& o) {
  // The parts the character clips pose.
  auto& body = o.scene().createObject("Body", &o);
  // The head and arms hang under the body and the legs directly under the character. Names and
  // nesting both belong to the rig, so keep them in step with the clips.
  for (const char* part : {"Head", "ArmL", "ArmR"}) o.scene().createObject(part, &body);
  for (const char* part : {"LegL", "LegR"}) o.scene().createObject(part, &o);
  auto& a = o.addComponent<tl::AnimationController>();
  a.graphFile = kContent + "/animation/character.graph.json";
  a.animationsFile = kContent + "/animation/character.clips.json";
}

inline tl::GameObject& addEnemy(tl::Scene& s, const std::string& name, tl::Vec3 at, int hp = 100,
                                tl::GameObject* parent = nullptr) {
  auto& e = s.createObject(name, parent);
  e.setTag("Enemy");
  e.setLayer(kEnemyLayer);
  e.setPosition(at);
  // The collider gives the enemy a physical shape of half a unit around its position, and the
  // layer set above marks it as an enemy.
  auto& c = e.addComponent<tl::Collider>();
  c.shape = tl::ColliderShape::Sphere;
  c.radius = 0.5f;
  e.addComponent<player::EnemyHealth>().healthPoints = hp;
  return e;
}

struct Arena {
  tl::GameObject* leader = nullptr;
  player::CharacterMovement* movement = nullptr;
  player::PlayerHealth* health = nullptr;
  tl::AnimationController* animator = nullptr;

  // Builds the joystick and the leader; call inside a scene build.
  void build(tl::Scene& s, bool animated = true) {
    auto& stick = s.createObject("Joystick").addComponent<tl::Joystick>();
    leader = &s.createObject("Leader");
    leader->setTag("PlayerLeader");
    leader->setLayer(kPlayerLayer);
    leader->addComponent<tl::CharacterMover>();
    // Pass false for a leader without body parts or an animation controller.
    if (animated) animate(*leader);
    health = &leader->addComponent<player::PlayerHealth>();
    health->healthPoints = 900;
    movement = &leader->addComponent<player::CharacterMovement>();
    movement->speed = 8.5f;
    movement->sightRange = 8;
    // A mask with one bit for each layer: 1 shifted by 9 is 512, which selects the enemy layer
    // alone.
    movement->whatIsEnemy.bits = 1u << kEnemyLayer;
    movement->variableJoystick = &stick;
    animator = leader->getComponent<tl::AnimationController>();
  }

  // The setting holds over the following frames until it is changed, so one call is enough to keep
  // the leader walking.
  static void stick(tl::Engine& engine, std::optional<tl::Vec2> axes) { tl::Input::of(engine).setStick(axes); }
};

// For enemies only: the object must carry an EnemyHealth, because the result of the lookup is used
// unchecked.
inline int hp(tl::GameObject* o) { return o->getComponent<player::EnemyHealth>()->healthPoints; }

}  // namespace player_test
