/*
 * Checks how the leader picks a target, walks and fights, using a fresh engine and Arena for each
 * scenario. A test builds the scene, sets the joystick or moves enemies, runs frames, then reads
 * the leader's transform, its animator parameters and the enemies' health. A shot is fired first
 * and does its damage an interval later, so many tests act between those two moments. The game
 * state is a static of UIManager, shared by everything in the process.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "ui/UIManager.h"
#include "platform/physics/PhysicsWorld.h"

namespace player_test {
namespace {

using testing_support::loadAndStep;
using tl::Vec3;

TEST(LeaderTarget, TheNearestEnemyWinsAndEqualDistancesKeepTheEarlierCollider) {
  tl::Engine engine;
  Arena arena;
  tl::GameObject *east = nullptr, *west = nullptr, *near = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    east = &addEnemy(s, "East", {3, 0, 0});
    west = &addEnemy(s, "West", {-3, 0, 0});
  });
  EXPECT_EQ(arena.movement->currentEnemy(), east) << "a tie goes to the earlier collider of the query";
  auto colliders = engine.moduleOrAdd<tl::PhysicsWorld>().overlapSphere({0, 0, 0}, 8);
  // Reversing the list does not matter to this check: the leader is at distance zero from itself,
  // so it wins from any place in the list.
  std::vector<tl::Collider*> reversed(colliders.rbegin(), colliders.rend());
  EXPECT_EQ(arena.movement->GetClosestEnemy(reversed), arena.leader)
      << "the leader's own mover is nearest when it is in the list";
  // East and West are both 3 away, and listing West first makes it win. A later collider must
  // therefore be strictly nearer to replace an earlier one.
  std::vector<tl::Collider*> enemiesOnly{west->getComponent<tl::Collider>(), east->getComponent<tl::Collider>()};
  EXPECT_EQ(arena.movement->GetClosestEnemy(enemiesOnly), west);
  EXPECT_EQ(arena.movement->GetClosestEnemy({}), nullptr);

  near = &addEnemy(engine.scene(), "Near", {0, 0, 2});
  engine.step(kFrame);
  EXPECT_EQ(arena.movement->currentEnemy(), near);
}

TEST(LeaderMovement, WalksByTheJoystickOnWorldAxesWithoutNormalising) {
  struct Case {
    const char* name;
    tl::Vec2 axes;
    Vec3 after;  // one second later
  };
  // Each axis is multiplied by 8.5 on its own: 0.6 gives 5.1 and -0.8 gives -6.8. Normalising the
  // stick would turn the half deflections into full speed.
  const Case cases[] = {
      {"full forward", {0, 1}, {0, 0, 8.5f}},
      {"half deflected walks at half speed", {0, 0.5f}, {0, 0, 4.25f}},
      {"half right", {0.5f, 0}, {4.25f, 0, 0}},
      {"diagonal", {0.6f, -0.8f}, {5.1f, 0, -6.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tl::Engine engine;
    Arena arena;
    loadAndStep(engine, [&](tl::Scene& s) { arena.build(s); });
    Arena::stick(engine, c.axes);
    engine.run(60);
    // One frame at full speed covers about 0.14 units, so this tolerance also catches a walk that
    // is a frame too long or too short.
    EXPECT_NEAR(arena.leader->position().x, c.after.x, 0.05f);
    EXPECT_NEAR(arena.leader->position().z, c.after.z, 0.05f);
    EXPECT_TRUE(arena.animator->getBool("IsRunning"));
    EXPECT_GT(glm::dot(arena.leader->forward(), glm::normalize(c.after)), 0.99f) << "turns to walk the way it goes";
  }
}

TEST(LeaderMovement, ACentredJoystickStandsStillAndDampsTheVelocities) {
  tl::Engine engine;
  Arena arena;
  loadAndStep(engine, [&](tl::Scene& s) { arena.build(s); });
  Arena::stick(engine, tl::Vec2(0, 1));
  engine.run(30);
  EXPECT_GT(arena.animator->getFloat("VelocityZ"), 0.9f);
  Arena::stick(engine, std::nullopt);
  // The release has to be seen by a frame before the resting position is read; after that not even
  // a small drift is accepted.
  engine.step(kFrame);
  const Vec3 stopped = arena.leader->position();
  engine.run(60);
  EXPECT_EQ(arena.leader->position(), stopped);
  EXPECT_FALSE(arena.animator->getBool("IsRunning"));
  EXPECT_NEAR(arena.animator->getFloat("VelocityZ"), 0.0f, 0.01f);
  EXPECT_NEAR(arena.animator->getFloat("VelocityX"), 0.0f, 0.01f);
}

TEST(LeaderCombat, StrafesAwayFromTheEnemyWhileFacingAndFiringAtIt) {
  tl::Engine engine;
  Arena arena;
  tl::GameObject* enemy = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    // The health of 1000 keeps the enemy alive, so the leader has a target to face for the whole
    // walk.
    enemy = &addEnemy(s, "Enemy", {-2, 0, 0}, 1000);
  });
  Arena::stick(engine, tl::Vec2(0.5f, 0));  // away from the enemy
  engine.run(70);
  EXPECT_NEAR(arena.leader->position().x, 0.5f * 8.5f * 70 / 60, 1e-3f) << "keeps walking by the joystick";
  EXPECT_GT(glm::dot(arena.leader->forward(), Vec3(-1, 0, 0)), 0.99f) << "faces the enemy";
  EXPECT_TRUE(arena.animator->getBool("IsCombat"));
  // The animator velocity is relative to the facing: moving along +x while looking along -x gives
  // a negative forward part.
  EXPECT_LT(arena.animator->getFloat("VelocityZ"), -0.9f) << "walking backwards";
  EXPECT_EQ(hp(enemy), 1000 - 35) << "the first shot landed one interval after it was fired";
}

// The enemy is placed 5 units away at an angle from +z, the leader's heading. For 30 degrees that
// is (2.5, 0, 4.33). The cases 44 and 46 close in on the limit from both sides.
TEST(LeaderCombat, OnTheBikeFiresOnlyAtEnemiesLessThan45DegreesOffTheHeading) {
  struct Case {
    float degrees;
    bool fires;
  };
  for (const Case c : {Case{30, true}, Case{44, true}, Case{46, false}, Case{120, false}}) {
    SCOPED_TRACE(c.degrees);
    tl::Engine engine;
    Arena arena;
    tl::GameObject* enemy = nullptr;
    const float r = glm::radians(c.degrees);
    loadAndStep(engine, [&](tl::Scene& s) {
      arena.build(s);
      arena.movement->isBiking = true;
      enemy = &addEnemy(s, "Enemy", {5 * std::sin(r), 0, 5 * std::cos(r)});
    });
    engine.run(70);
    // Combat is shown even when the enemy is outside the firing angle; only the shot depends on
    // the angle.
    EXPECT_TRUE(arena.animator->getBool("IsCombat"));
    EXPECT_EQ(hp(enemy), c.fires ? 65 : 100);
    EXPECT_NEAR(arena.leader->euler().y, 0.0f, 1e-3f) << "the bike does not turn to its target";
  }
}

// A shot is not bound to the enemy it was fired at. Moving the first enemy away makes the second
// current, and it takes the 35 points when the interval ends.
TEST(LeaderCombat, DamageLandsOnTheTargetCurrentWhenTheIntervalEnds) {
  tl::Engine engine;
  Arena arena;
  tl::GameObject *first = nullptr, *second = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    first = &addEnemy(s, "First", {0, 0, 2});
    second = &addEnemy(s, "Second", {0, 0, 5});
  });
  ASSERT_EQ(arena.movement->currentEnemy(), first);
  ASSERT_TRUE(arena.movement->isAttackPending());
  first->setPosition({0, 0, 50});  // out of sight before the shot's damage lands
  engine.run(60);
  EXPECT_EQ(hp(first), 100);
  EXPECT_EQ(hp(second), 65);
}

TEST(LeaderCombat, ATargetGoneBeforeTheDamageLandsTakesNothingAndTheGateOpens) {
  tl::Engine engine;
  Arena arena;
  tl::GameObject* enemy = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    enemy = &addEnemy(s, "Enemy", {0, 0, 3});
  });
  // The shot is already pending here. It must end without a target and still clear the pending
  // flag, or the leader could never fire at the next enemy.
  engine.scene().destroy(*enemy);
  engine.run(60);
  EXPECT_FALSE(arena.movement->isAttackPending());
  auto& next = addEnemy(engine.scene(), "Next", {0, 0, 3});
  engine.run(61);
  EXPECT_EQ(next.getComponent<player::EnemyHealth>()->healthPoints, 65);
}

TEST(LeaderCombat, LevelCompleteInMidFightCelebratesStopsAndStillLandsTheShotInFlight) {
  tl::Engine engine;
  Arena arena;
  tl::GameObject* enemy = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    enemy = &addEnemy(s, "Enemy", {0, 0, 4}, 1000);
  });
  Arena::stick(engine, tl::Vec2(1, 0));
  engine.run(10);
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  // The stick is still pushed to the right, so from this frame on it is the game state alone that
  // holds the leader in place.
  engine.step(kFrame);
  const Vec3 at = arena.leader->position();
  EXPECT_TRUE(arena.animator->getBool("IsWin"));
  EXPECT_FALSE(arena.animator->getBool("IsCombat"));
  EXPECT_FALSE(arena.animator->getBool("IsRunning"));
  EXPECT_FALSE(arena.animator->getBool("IsOnBike"));
  // Three seconds would be long enough for further shots to land, so a loss of exactly 35 shows
  // that firing has stopped.
  engine.run(180);
  EXPECT_EQ(arena.leader->position(), at);
  EXPECT_EQ(hp(enemy), 1000 - 35) << "the shot already fired lands, and no other follows";
  EXPECT_NEAR(arena.animator->getFloat("VelocityX"), 0.0f, 0.01f);
}

TEST(LeaderCombat, ADeadLeaderNeitherMovesNorTurnsNorChangesItsAnimation) {
  tl::Engine engine;
  Arena arena;
  loadAndStep(engine, [&](tl::Scene& s) { arena.build(s); });
  // 900 points are enough to kill the leader, and this happens before the stick moves, so the
  // animator velocity must stay at exactly 0.
  arena.health->TakeDamage(900);
  Arena::stick(engine, tl::Vec2(1, 0));
  engine.run(30);
  EXPECT_EQ(arena.leader->position(), Vec3(0.0f));
  EXPECT_NEAR(arena.leader->euler().y, 0.0f, 1e-3f);
  EXPECT_FALSE(arena.animator->getBool("IsRunning"));
  EXPECT_EQ(arena.animator->getFloat("VelocityX"), 0.0f);
}

}  // namespace
}  // namespace player_test
