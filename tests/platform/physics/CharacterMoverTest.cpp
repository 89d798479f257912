/*
 * Tests a capsule mover inside a running engine: stopping at walls, standing on ground,
 * teleporting, and being seen by sphere queries and trigger areas. Each test builds a Yard while
 * the scene loads and then reads results through the pointers that build filled in, so those
 * pointers must not be used earlier. Movement comes either from a Steer component, which repeats a
 * move in every physics step, or from direct move calls, whose effect on the position is checked
 * without a step in between.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace physics_support;
using testing_support::loadAndStep;
using tl::CharacterMover;
using tl::Engine;

namespace {

// Moves its mover by a fixed displacement every physics step, as the leader's controller does.
class Steer : public tl::Component {
 public:
  explicit Steer(Vec3 stepMove) : stepMove(stepMove) {}
  Vec3 stepMove;

 protected:
  // Needs a CharacterMover on the same object, as the pointer is used directly. stepMove is read
  // anew in each step, so a test can change direction midway.
  void onPhysicsStep() override { getComponent<CharacterMover>()->move(stepMove); }
};

// The leader at the origin (capsule of radius 0.5, feet at y = 0) and a wall whose face is at
// x = 2.5, long along Z.
struct Yard {
  GameObject* leader = nullptr;
  CharacterMover* mover = nullptr;
  TriggerLog* zoneLog = nullptr;
  int playerLayer = 0;

  void build(Scene& s) {
    leader = &place(s, "Leader", {0, 0, 0}, playerLayer);
    mover = &leader->addComponent<CharacterMover>();
    box(place(s, "Wall", {3, 1, 0}), {1, 4, 40});
    GameObject& zone = place(s, "PayZone", {0, 1, 10});
    // Centred at z = 10 with depth 2, the area spans z = 9 to 11, so a capsule of radius 0.5
    // starts to overlap once its centre passes z = 8.5.
    box(zone, {2, 2, 2}, true);
    zoneLog = &zone.addComponent<TriggerLog>();
  }
};

TEST(CharacterMover, StopsAtAWallAndSlidesAlongIt) {
  Engine engine;
  Yard yard;
  loadAndStep(engine, [&](Scene& s) { yard.build(s); });
  auto& steer = yard.leader->addComponent<Steer>(Vec3(0.1f, 0, 0));
  steps(engine, 50);
  // Wall face minus radius gives 2.0, and the mover stays a further skinWidth clear. The 50 steps
  // ask for 5 units, more than the gap, so it ends pressed against the wall.
  const float stop = 2.5f - 0.5f - yard.mover->skinWidth;
  EXPECT_NEAR(yard.leader->position().x, stop, 0.01f);
  EXPECT_EQ(yard.mover->lastTouch(), CharacterMover::TouchSides);

  steer.stepMove = {0.1f, 0, 0.1f};
  steps(engine, 30);
  EXPECT_NEAR(yard.leader->position().x, stop, 0.01f) << "never through the wall";
  EXPECT_NEAR(yard.leader->position().z, 3.0f, 0.01f) << "the part along the wall is kept";
  EXPECT_NEAR(yard.leader->position().y, 0, 1e-4) << "no gravity of its own";
}

TEST(CharacterMover, IsFoundBySphereQueriesAndEntersTriggerAreas) {
  Engine engine;
  Yard yard{.playerLayer = engine.layers().index("PlayerLayer")};
  loadAndStep(engine, [&](Scene& s) { yard.build(s); });
  auto& physics = world(engine);
  const uint32_t players = 1u << yard.playerLayer;
  auto found = physics.overlapSphere({0, 1, 0}, 0.6f, players);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], yard.mover);
  EXPECT_TRUE(physics.overlapSphere({0, 1, 0}, 0.6f, ~players).empty());

  yard.leader->addComponent<Steer>(Vec3(0, 0, 0.1f));
  steps(engine, 100);  // walks from z = 0 to z = 10, through the pay zone
  EXPECT_EQ(yard.zoneLog->count("enter Leader"), 1);
  EXPECT_EQ(yard.zoneLog->count("exit Leader"), 0) << "still inside at z = 10";
  EXPECT_GT(yard.zoneLog->count("stay Leader"), 0);
  EXPECT_NEAR(yard.leader->position().z, 10, 1e-3) << "trigger areas never block the mover";
}

TEST(CharacterMover, SettingThePositionTeleportsAtOnce) {
  Engine engine;
  Yard yard;
  loadAndStep(engine, [&](Scene& s) { yard.build(s); });
  steps(engine, 2);
  yard.leader->setPosition({0, 0, 10});
  // Triggers are ignored because the pay zone also covers this point and would be a second result.
  auto found = world(engine).overlapSphere({0, 1, 10}, 0.2f, tl::PhysicsWorld::kAllLayers, tl::QueryTriggers::Ignore);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], yard.mover);
  yard.mover->move({0, 0, 0.5f});
  EXPECT_NEAR(yard.leader->position().z, 10.5f, 1e-4) << "the next move starts from where it was put";
  steps(engine, 1);
  EXPECT_EQ(yard.zoneLog->count("enter Leader"), 1);
}

TEST(CharacterMover, ADisabledMoverNeitherMovesNorCounts) {
  Engine engine;
  Yard yard;
  loadAndStep(engine, [&](Scene& s) { yard.build(s); });
  yard.mover->setEnabled(false);
  EXPECT_EQ(yard.mover->move({1, 0, 0}), CharacterMover::TouchNone);
  EXPECT_EQ(yard.leader->position(), Vec3(0.0f));
  EXPECT_TRUE(world(engine).overlapSphere({0, 1, 0}, 0.6f).empty());
}

TEST(CharacterMover, StandsOnTheGroundItWalksOn) {
  Engine engine;
  Yard yard;
  loadAndStep(engine, [&](Scene& s) {
    yard.build(s);
    box(place(s, "Ground", {0, -0.5f, 0}), {50, 1, 50});
  });
  yard.mover->move({0.5f, 0, 0});
  EXPECT_NEAR(yard.leader->position().x, 0.5f, 1e-3) << "feet resting exactly on the ground still walk";
  yard.leader->setPosition({0, 0.5f, 0});
  yard.mover->move({0, -1, 0});
  EXPECT_TRUE(yard.mover->isGrounded());
  EXPECT_NEAR(yard.leader->position().y, yard.mover->skinWidth, 0.01f);
  // The teleport above also put x back to 0, so the expected 0.5 is this move's own sideways part,
  // while the ground absorbs the 0.1 downwards.
  yard.mover->move({0.5f, -0.1f, 0});
  EXPECT_NEAR(yard.leader->position().x, 0.5f, 0.01f) << "pressing into the ground still walks";
  EXPECT_NEAR(yard.leader->position().y, yard.mover->skinWidth, 0.01f);
}

}  // namespace

namespace {

TEST(CharacterMover, PutIntoAWallItStepsOutOnItsNextMove) {
  Engine engine;
  Yard yard;
  loadAndStep(engine, [&](Scene& s) { yard.build(s); });
  yard.leader->setPosition({2.3f, 0, 0});  // capsule overlaps the wall face at x = 2.5 by 0.3
  yard.mover->move({0, 0, 0.1f});
  // Push-out and move combine: x goes back from 2.3 to 2.0 less the skin, and z still gains its
  // full 0.1.
  EXPECT_NEAR(yard.leader->position().x, 2.5f - 0.5f - yard.mover->skinWidth, 0.01f);
  EXPECT_NEAR(yard.leader->position().z, 0.1f, 1e-3);
}

}  // namespace
