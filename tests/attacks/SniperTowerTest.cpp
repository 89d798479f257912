// A sniper tower in the sniper range, bought at rank 10 with a pub, through the real frame loop:
// it fires only while the army's attack is on, at enemies near the leader.
#include "SniperRangeFixture.h"
#include "attacks/SniperUnitController.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"

namespace attacks_test {
namespace {

class SniperTower : public SniperRange {
 public:
  // Rank 10 and pub 0 open tower 0's zone; 100 guns buy it.
  void buyTower0() {
    game::savedState().set(keys::UpgradeCountTime, 10);
    load(3);
    buyPub0();
    game::GunMoneySystem::SetCountOfGunMoney(100);
    standAt(object("HomeArea/TowerSet/TowerZone_0/Zone").position());
    tap();
    for (int i = 0; i < 600 && !object("HomeArea/TowerSet/Tower_0").activeSelf(); ++i) engine.step(kFrame);
    ASSERT_TRUE(object("HomeArea/TowerSet/Tower_0").activeSelf()) << "tower 0 is bought";
  }
  attacks::SniperUnitController& tower() {
    return *object("HomeArea/TowerSet/Tower_0").getComponent<attacks::SniperUnitController>();
  }
  int totalDamage() {
    int lost = 0;
    for (int i = 0; i < 3; ++i) lost += 1000 - target(i).healthPoints;
    return lost;
  }
  // All three targets within the towers' reach of the leader, and beyond the leader's own sight.
  tl::Vec3 byTheTargets() { return object("Targets/Target1").position() + tl::Vec3(-11, 0, 0); }
};

TEST_F(SniperTower, FiresEveryFiveSecondsAtATargetNearTheLeaderOnlyWhileTheAttackIsOn) {
  buyTower0();
  standAt(byTheTargets());
  seconds(11);
  EXPECT_EQ(tower().shotsFired(), 0) << "silent until the army attacks";

  player::ArmyAttackController::setIsAttackStarted(true);
  seconds(4.9f);
  EXPECT_EQ(tower().shotsFired(), 0);
  seconds(0.2f);
  EXPECT_EQ(tower().shotsFired(), 1);
  EXPECT_EQ(totalDamage(), 0) << "the damage lands with the bullet";
  seconds(0.4f);
  EXPECT_EQ(totalDamage(), 250);
  seconds(5);
  EXPECT_EQ(tower().shotsFired(), 2);
  seconds(0.4f);
  EXPECT_EQ(totalDamage(), 500);

  player::ArmyAttackController::setIsAttackStarted(false);
  seconds(12);
  EXPECT_EQ(tower().shotsFired(), 2) << "the towers stop with the attack";
  EXPECT_EQ(totalDamage(), 500);
}

TEST_F(SniperTower, WithNoEnemyNearTheLeaderItSkipsTheShotAndWaitsAFullIntervalAgain) {
  buyTower0();
  standAt({0, 0, -12});  // far from every target
  player::ArmyAttackController::setIsAttackStarted(true);
  seconds(5.1f);
  EXPECT_EQ(tower().shotsFired(), 0);
  standAt(byTheTargets());
  seconds(4.5f);
  EXPECT_EQ(tower().shotsFired(), 0) << "the skipped shot restarted the interval";
  seconds(0.6f);
  EXPECT_EQ(tower().shotsFired(), 1);
}

}  // namespace
}  // namespace attacks_test
