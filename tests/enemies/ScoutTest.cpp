// A squad member that does not fight walks with its squad's goal and ends the walk on arrival.
#include <gtest/gtest.h>

#include "GuardFixture.h"
#include "enemies/EnemyPositionController.h"
#include "enemies/SquadGoal.h"

namespace enemies_test {
namespace {

using testing_support::loadAndStep;

// A squad goal under the test's control, placed on the parent object where the scout looks for its
// squad. It does not choose a new goal once a walk ends, so a cleared flag stays cleared for the
// test to read.
class FakeSquad : public tl::Component, public enemies::SquadGoal {
 public:
  bool set = true;
  Vec3 point{0, 0, 10};
  bool IsWalkPointSet() const override { return set; }
  void setIsWalkPointSet(bool v) override { set = v; }
  Vec3 WalkPoint() const override { return point; }
};

TEST(Scout, WalksToTheSquadGoalPlusItsOffsetAndEndsTheWalkOnArrivalUnlessItSeesAFighter) {
  for (const bool fighterInSight : {false, true}) {
    SCOPED_TRACE(fighterInSight ? "a fighter in sight" : "nobody around");
    tl::Engine engine;
    FakeSquad* squad = nullptr;
    enemies::EnemyPositionController* scout = nullptr;
    loadAndStep(engine, [&](tl::Scene& s) {
      addGround(s);
      auto& root = s.createObject("Squad");
      squad = &root.addComponent<FakeSquad>();
      auto& o = s.createObject("Scout", &root);
      o.addComponent<tl::NavAgent>();
      scout = &o.addComponent<enemies::EnemyPositionController>();
      // The scout heads for the squad's point plus this offset: (0, 0, 10) + (2, 0, 0) = (2, 0,
      // 10), about 10.2 from its start.
      scout->offset = Vec3(2, 0, 0);
      scout->sightRange = 8;
      scout->whatIsPlayer.bits = 1u << kPlayerLayer;
      // It is 5 units off, inside the sight range of 8, and on the side away from the goal. A
      // scout that sees it stays at the origin and leaves the walk set for the squad.
      if (fighterInSight) addBandit(s, Vec3(0, 0, -5));
    });
    EXPECT_EQ(scout->squad(), squad);
    engine.run(static_cast<int>(6 / kFrame));
    const Vec3 at = scout->transform().position();
    if (fighterInSight) {
      EXPECT_TRUE(scout->playerInSightRange());
      EXPECT_LT(flat(at, Vec3(0)), 0.05f) << "keeps its last destination";
      EXPECT_TRUE(squad->set);
    } else {
      EXPECT_LT(flat(at, Vec3(2, 0, 10)), 0.25f);
      EXPECT_FALSE(squad->set) << "its arrival ends the walk for the squad";
    }
  }
}

}  // namespace
}  // namespace enemies_test
