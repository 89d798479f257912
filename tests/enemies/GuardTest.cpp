// Guards at their post: who they pick, when they move, when they shoot and when they let go.
#include <gtest/gtest.h>

#include "GuardFixture.h"
#include "platform/core/Log.h"

namespace enemies_test {
namespace {

using testing_support::loadAndStep;

// The cast drops the fraction, so a run can end just under a frame short of the time asked for.
// Checks need some slack around an event, as when the switching test reads at about 1.1 and 1.3 s
// around a shot cycle that ends at 1.2 s.
int seconds(float s) { return static_cast<int>(s / kFrame); }

// Zone of radius 10 around the origin; guards west, east and north of the centre.
struct ThreeGuards {
  // The order of the addGuard calls fixes the indices the tests rely on: ai[0] is west, ai[1] east
  // and ai[2] north.
  GuardPost post;
  tl::GameObject* leader = nullptr;
  void build(tl::Scene& s, const Vec3& leaderAt, int leaderHp = 900) {
    addGround(s);
    leader = &addLeader(s, leaderAt, leaderHp);
    // A zone scale of 20 gives a protected radius of 10. The guards keep addGuard's default attack
    // range of 8, so someone can be inside the zone and still out of a guard's reach.
    post.build(s, Vec3(0), 20);
    post.addGuard(s, Vec3(-4, 0, 0));
    post.addGuard(s, Vec3(4, 0, 0));
    post.addGuard(s, Vec3(0, 0, 4));
  }
};

TEST(Guards, TheLeaderAloneIsShotOnlyByTheGuardInRangeAndNobodyMoves) {
  tl::Engine engine;
  ThreeGuards t;
  // 6.3 from the west guard, 11.7 from the other two, 8.5 from the centre.
  loadAndStep(engine, [&](tl::Scene& s) { t.build(s, Vec3(-6, 0, -6)); });
  // Three seconds holds shots at 0, 1.2 and 2.4 s but ends before the third one's damage is
  // applied, which is why shots and health are checked against different counts.
  engine.run(seconds(3));
  auto& ai = t.post.ai;
  EXPECT_TRUE(ai[0]->playerInSightRange());
  EXPECT_EQ(ai[0]->target(), t.leader);
  EXPECT_EQ(ai[0]->shotsFired(), 3) << "at 0, 1.2 and 2.4 s";
  EXPECT_EQ(hpOf(*t.leader), 900 - 2 * 15) << "the third shot's damage is still to land";
  const Vec3 posts[] = {Vec3(-4, 0, 0), Vec3(4, 0, 0), Vec3(0, 0, 4)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(flat(ai[i]->transform().position(), posts[i]), 0.05f) << "guards do not run after the leader";
    if (i > 0) {
      EXPECT_EQ(ai[i]->shotsFired(), 0);
    }
  }
  const Vec3 toLeader = glm::normalize(t.leader->position() - ai[0]->transform().position());
  EXPECT_GT(glm::dot(ai[0]->transform().forward(), toLeader), 0.99f) << "the shooter faces the leader";
}

TEST(Guards, EveryGuardGoesForABanditBeforeTheLeader) {
  tl::Engine engine;
  ThreeGuards t;
  tl::GameObject* bandit = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    t.build(s, Vec3(-6, 0, -6));
    // It is 8.7 from the centre, so inside the radius of 10, and 10.4, 8.7 and 12.7 from the west,
    // east and north guards, so beyond their range of 8. The west guard has the leader in range at
    // 6.3 and must still choose the bandit.
    bandit = &addBandit(s, Vec3(2, 0, -8.5f));  // in the zone, out of every guard's range
  });
  engine.run(seconds(0.1f));
  for (auto* ai : t.post.ai) EXPECT_EQ(ai->target(), bandit) << ai->transform().name();
  // The north guard starts farthest away, at 12.7, and has to cover about 4.7 units before it can
  // shoot. A drop of more than 2 in the next second therefore shows running, not a small shift in
  // place.
  const float before = flat(t.post.ai[2]->transform().position(), bandit->position());
  engine.run(seconds(1));
  EXPECT_LT(flat(t.post.ai[2]->transform().position(), bandit->position()), before - 2) << "the north guard ran at it";
  engine.run(seconds(1));
  EXPECT_LT(hpOf(*bandit), 120) << "and the first to reach range shot it";
}

TEST(Guards, AGuardShootingTheLeaderSwitchesToABanditRightAfterItsNextShot) {
  tl::Engine engine;
  ThreeGuards t;
  loadAndStep(engine, [&](tl::Scene& s) { t.build(s, Vec3(-6, 0, -6)); });
  auto& west = *t.post.ai[0];
  // loadAndStep has already run the frame in which the target is picked; this second frame starts
  // the attack. Both asserts depend on that count of frames.
  engine.step(kFrame);
  ASSERT_EQ(west.target(), t.leader);
  ASSERT_TRUE(west.attackPending()) << "picked on the first frame, shot on the second";
  engine.run(seconds(0.5f));
  tl::GameObject* bandit = nullptr;
  // A bandit walks in on the far side, out of the west guard's range.
  bandit = &engine.scene().createObject("Bandit");
  bandit->setTag("Player");
  bandit->setLayer(kPlayerLayer);
  // This spot is 8.6 from the centre and 12.1 from the west guard, so the bandit is in the zone
  // but the guard must run to reach it. It is within 8 of the other two guards, yet its 120 health
  // takes eight hits of 15, so it outlives the checks.
  bandit->setPosition(Vec3(7, 0, 5));
  auto& c = bandit->addComponent<tl::Collider>();
  c.shape = tl::ColliderShape::Sphere;
  c.radius = 0.1f;
  bandit->addComponent<player::PlayerHealth>().healthPoints = 120;
  // This brings the clock to about 1.1 s, just before the 1.2 s shot cycle ends; the next run goes
  // to about 1.3 s, just after it. The two reads together pin the switch to the end of the cycle.
  engine.run(seconds(0.6f));
  EXPECT_EQ(west.target(), t.leader) << "still on the leader until its shot lands";
  engine.run(seconds(0.2f));
  EXPECT_EQ(west.target(), bandit);
  EXPECT_EQ(hpOf(*t.leader), 900 - 15) << "the shot at the leader landed first";
  const Vec3 post(-4, 0, 0);
  engine.run(seconds(1));
  EXPECT_GT(flat(west.transform().position(), post), 1) << "and it runs at the bandit";
}

TEST(Guards, ATargetOutsideTheZoneButInRangeIsHeldUntilItLeavesTheRangeThenTheGuardWalksHome) {
  tl::Engine engine;
  GuardPost post;
  tl::GameObject* bandit = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    addGround(s);
    post.build(s, Vec3(0), 20);
    post.addGuard(s, Vec3(0, 0, -5));
    // At 4 units from the guard and 9 from the centre it is both in range and in the zone. The
    // 1000 health keeps it alive through the whole sequence, so a lost target can only come from
    // where it stands.
    bandit = &addBandit(s, Vec3(0, 0, -9), 1000);
  });
  auto& guard = *post.ai[0];
  engine.run(seconds(0.5f));
  ASSERT_EQ(guard.target(), bandit);
  ASSERT_EQ(guard.shotsFired(), 1);

  bandit->setPosition(Vec3(0, 0, -10.5f));  // out of the zone, 5.5 from the guard
  // Three seconds spans more than two shot intervals, so a guard that still fired at its held
  // target would show it. The shot already under way when the bandit left still lands, hence the
  // single loss of 15.
  engine.run(seconds(3));
  EXPECT_FALSE(guard.playerInSightRange());
  EXPECT_EQ(guard.target(), bandit) << "kept";
  EXPECT_EQ(guard.shotsFired(), 1) << "not shot at";
  EXPECT_EQ(hpOf(*bandit), 1000 - 15) << "only the shot fired inside the zone landed";
  EXPECT_LT(flat(guard.transform().position(), Vec3(0, 0, -5)), 0.05f) << "not chased";

  // Now 11 from the guard, past the range of 8, and one frame is enough for the target to be
  // dropped.
  bandit->setPosition(Vec3(0, 0, -16));  // out of range too
  engine.step(kFrame);
  EXPECT_EQ(guard.target(), nullptr);

  // Back in the zone far from the guard: a chase; then gone again: the guard walks home.
  bandit->setPosition(Vec3(7, 0, 6));
  // The bandit is 9.2 from the centre but 13 from the guard, which must run about 5 units to
  // shoot. That takes it far enough from its post for the walk home to be worth testing.
  engine.run(seconds(1.5f));
  EXPECT_GT(flat(guard.transform().position(), Vec3(0, 0, -5)), 2);
  bandit->setPosition(Vec3(30, 0, 30));
  engine.run(seconds(6));
  EXPECT_EQ(guard.target(), nullptr);
  EXPECT_LT(flat(guard.transform().position(), Vec3(0, 0, -5)), 0.3f) << "back at its post";
}

TEST(Guards, AKilledLeaderIsDroppedAndNotShotAgainUntilItIsBack) {
  tl::Engine engine;
  ThreeGuards t;
  // Two shots kill it: 20 - 15 - 15.
  loadAndStep(engine, [&](tl::Scene& s) { t.build(s, Vec3(-6, 0, -6), 20); });
  auto& west = *t.post.ai[0];
  tl::log::startCapture();
  // The shots at 0 and 1.2 s have both landed by about 2.4 s, so the leader is dead before this
  // run ends.
  engine.run(seconds(2.5f));
  tl::log::stopCapture();
  auto* health = t.leader->getComponent<player::PlayerHealth>();
  ASSERT_TRUE(health->IsKilled());
  EXPECT_TRUE(tl::log::capturedContains("ISKILLED!", tl::LogLevel::Info));
  EXPECT_EQ(west.target(), nullptr);
  const int shots = west.shotsFired();
  // The wait is longer than one 1.2 s interval, so a guard still attacking would raise the count.
  engine.run(seconds(2));
  EXPECT_EQ(west.shotsFired(), shots) << "a dead leader is out of the zone's sight";
  // Health is not clamped at zero: 20 - 30 leaves -10, and an extra hit on the dead leader would
  // show as a lower number.
  EXPECT_EQ(health->healthPoints, 20 - 30);
}

TEST(Guards, AZoneScaled20ProtectsASphereOfRadius10) {
  struct Case {
    float distance;
    bool seen;
  };
  // The bandit's collider has a radius of 0.1, so at 9.8 it lies wholly inside the zone (up to
  // 9.9) and at 10.2 wholly outside (from 10.1). Neither case touches the edge itself.
  for (const Case c : {Case{9.8f, true}, Case{10.2f, false}}) {
    SCOPED_TRACE(c.distance);
    tl::Engine engine;
    GuardPost post;
    loadAndStep(engine, [&](tl::Scene& s) {
      addGround(s);
      post.build(s, Vec3(3, 0, 3), 20);
      // A range of 30 covers both distances, leaving the zone as the only thing that can stop the
      // shot. The post stands away from the origin, so the distance has to be measured from the
      // zone's own position.
      post.addGuard(s, Vec3(3, 0, 3), 30);
      addBandit(s, Vec3(3 + c.distance, 0, 3));
    });
    engine.run(2);
    EXPECT_FLOAT_EQ(post.ai[0]->zoneRadius(), 10);
    EXPECT_EQ(post.ai[0]->playerInSightRange(), c.seen);
    EXPECT_EQ(post.ai[0]->shotsFired(), c.seen ? 1 : 0) << "nothing outside the zone is fought";
  }
}

TEST(Guards, ATankTurnsItsTowerAndKeepsItsBodyStill) {
  tl::Engine engine;
  GuardPost post;
  tl::GameObject* leader = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    addGround(s);
    leader = &addLeader(s, Vec3(8, 0, 2));
    post.build(s, Vec3(0), 20);
    post.addGuard(s, Vec3(0), 10, true);
  });
  auto& tank = *post.ai[0];
  // The leader is 8.2 away, inside the tank's range of 10. 1.3 s is long enough for the first shot
  // to land and too short for the second to do so.
  engine.run(seconds(1.3f));
  tl::GameObject* tower = tank.vehicleTower.tryGet();
  const Vec3 toLeader = glm::normalize(Vec3(8, 0, 2) - tower->position());
  EXPECT_GT(glm::dot(tower->forward(), toLeader), 0.99f);
  EXPECT_GT(glm::dot(tank.transform().forward(), Vec3(0, 0, 1)), 0.999f) << "the hull keeps its heading";
  EXPECT_EQ(hpOf(*leader), 900 - 15);
}

TEST(Guards, AGuardWithoutAZoneGuardsNothing) {
  tl::Engine engine;
  enemies::EnemyAIController* ai = nullptr;
  // Capture starts before loading, so a warning given while the scene loads or in its first frame
  // is caught as well.
  tl::log::startCapture();
  loadAndStep(engine, [&](tl::Scene& s) {
    addGround(s);
    auto& group = s.createObject("Guards");
    auto& g = s.createObject("Stray", &group);
    g.setLayer(kEnemyLayer);
    ai = &g.addComponent<enemies::EnemyAIController>();
    ai->whatIsPlayer.bits = 1u << kPlayerLayer;
    // The bandit stands one unit away on the layer the guard looks for, so the absent zone is what
    // leaves it unfought.
    addBandit(s, Vec3(1, 0, 0));
  });
  engine.run(5);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("Stray: EnemyAIController finds no \"ProtectZone\"", tl::LogLevel::Warning));
  EXPECT_EQ(ai->shotsFired(), 0);
}

}  // namespace
}  // namespace enemies_test
