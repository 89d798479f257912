// Barracks: who takes a capture circle and when, the bandits an owned barracks makes, stands and
// hands over to its side, and the count label.
#include <gtest/gtest.h>

#include "BarracksFixture.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"

namespace territory_test {
namespace {

// The managers are left unlinked, so the barracks has to find the squad by itself through the
// member that enters.
TEST(BarracksCapture, ANeutralBarracksGoesAtOnceToTheFirstEnemyMemberAndFeedsItsSquad) {
  BarracksArena a(4, 4, 5, /*linkManagers=*/false);
  EXPECT_EQ(a.owner(), Owner::None);
  EXPECT_EQ(a.label(), "0 / 5");
  tl::GameObject& member = a.fighter(false, Vec3(0, 0, 1));
  a.engine.step(kFrame);
  EXPECT_EQ(a.owner(), Owner::Enemy) << "on the first contact";
  // Despite its name the list holds the owner side's members, here an enemy.
  ASSERT_EQ(a.circle->PlayersColliders().size(), 1u);
  EXPECT_EQ(&a.circle->PlayersColliders()[0]->gameObject(), &member);
  // Just past the one-second recolouring, so the materials should have arrived at the enemy
  // colour.
  a.run(1.1f);
  const tl::Color enemy = a.circle->enemyMat->color();
  for (const tl::MaterialPtr& m : a.circle->recolourable()) EXPECT_TRUE(BarracksArena::near(m->color(), enemy)) << m->name;
  EXPECT_TRUE(BarracksArena::near(a.circle->circleMaterial()->color(), enemy));
  EXPECT_FALSE(a.circle->recolourable().empty());

  // With the member registered and nobody standing, each new bandit goes straight to the squad
  // whose member stands in the circle.
  a.run(4.1f);
  // About 5.2 s after the capture, one five-second interval has passed and the second has not. The
  // test's own fighter is not on the roster, so the one member is the new bandit.
  EXPECT_EQ(a.roster->members().size(), 1u);
  EXPECT_EQ(a.standing(), 0);
  EXPECT_EQ(a.spawner->enemyManager.tryGet(), a.roster) << "found from the member's parent";
}

// A barracks linked in the level data to one squad and taken by a member of another hands its
// new bandits to the squad that holds it, not to one across the map; a member of the same side
// entering later changes nothing.
TEST(BarracksCapture, TheCapturingMembersSquadGetsTheNewBandits) {
  BarracksArena a;  // the barracks names the fixture's squad
  auto& otherRoot = a.scene().createObject("Squad2", a.squadRoot->parent());
  auto& otherRoster = otherRoot.addComponent<enemies::EnemyManager>();
  auto captureBy = [&](tl::GameObject& parent) {
    tl::GameObject& f = a.fighter(false, Vec3(0, 0, 0));
    f.setParent(&parent);
    a.run(0.1f);
    return &f;
  };
  tl::GameObject* capturer = captureBy(otherRoot);
  ASSERT_EQ(a.owner(), Owner::Enemy);
  EXPECT_EQ(a.spawner->enemyManager.tryGet(), &otherRoster) << "the capturer's squad";
  captureBy(*a.squadRoot);
  EXPECT_EQ(a.spawner->enemyManager.tryGet(), &otherRoster) << "held already: no capture";

  // The gang takes it back, and the other squad captures it again.
  a.scene().destroy(*capturer);
  for (tl::GameObject* f : a.squadRoot->children())
    if (f->name() == "EnemyFighter") a.scene().destroy(*f);
  a.run(0.1f);
  tl::GameObject& member = a.fighter(true, Vec3(0, 0, 0));
  a.run(1.5f);
  ASSERT_EQ(a.owner(), Owner::Player);
  EXPECT_EQ(a.spawner->_playerManager.tryGet(), a.gang);
  a.scene().destroy(member);
  a.spawner->enemyManager = a.roster;
  captureBy(otherRoot);
  a.run(1.2f);
  ASSERT_EQ(a.owner(), Owner::Enemy);
  EXPECT_EQ(a.spawner->enemyManager.tryGet(), &otherRoster);
}

TEST(BarracksCapture, AStandingBanditHoldsTheBarracksUntilItIsGoneThenChallengersTakeItAfterOneSecond) {
  BarracksArena a;
  a.takeFor(false);
  ASSERT_EQ(a.owner(), Owner::Enemy);
  // With the 1.3 s inside takeFor this makes 6.3 s, enough for one bandit and too short for a
  // second.
  a.run(5.0f);
  ASSERT_EQ(a.standing(), 1) << "one bandit made and standing";
  a.spawner->timeToSpawnNewUnit = 1000;  // and no more
  tl::GameObject* guard = a.spawner->BanditsOnBase().front().tryGet();
  // A guard that cannot walk stays in place for the whole wait.
  guard->getComponent<tl::NavAgent>()->speed = 0;

  a.fighter(true, Vec3(-1, 0, 0));
  a.fighter(true, Vec3(1, 0, 0));
  a.run(6.0f);
  EXPECT_EQ(a.owner(), Owner::Enemy) << "however long they stand there";
  EXPECT_EQ(a.circle->challengeTime(), 0.0f);

  a.scene().destroy(*guard);
  // One frame short of a second, to pin the challenge time from below; the next run steps over it.
  a.run(1.0f - kFrame);
  EXPECT_EQ(a.owner(), Owner::Enemy);
  a.run(0.1f);
  EXPECT_EQ(a.owner(), Owner::Player) << "just over a second after the last bandit went";
  EXPECT_TRUE(a.circle->EnemiesColliders().empty());
  // Two challengers stood in the circle, but one is registered by the capture.
  EXPECT_EQ(a.circle->PlayersColliders().size(), 1u);
}

// Here no bandit stands at the barracks: the whole test lasts about 4.3 s, less than one spawn
// interval. What holds the challenge back is the registered member alone.
TEST(BarracksCapture, ARegisteredDefenderHoldsTheChallengeTimerAtZero) {
  BarracksArena a;
  tl::GameObject& defender = a.fighter(false, Vec3(0, 0, 2));
  a.run(0.1f);
  ASSERT_EQ(a.owner(), Owner::Enemy);
  a.fighter(true, Vec3(0, 0, -1));
  a.run(3.0f);
  EXPECT_EQ(a.circle->challengeTime(), 0.0f);
  EXPECT_EQ(a.owner(), Owner::Enemy);
  a.scene().destroy(defender);
  a.run(1.2f);
  EXPECT_EQ(a.owner(), Owner::Player) << "once the defender is gone";
}

TEST(BarracksCapture, AChallengerThatLeavesWithinTheSecondStillTakesAnUndefendedBarracks) {
  BarracksArena a;
  // The member that took the barracks is removed again, which leaves it owned by the enemy with
  // nobody defending it.
  a.takeFor(false);
  ASSERT_EQ(a.owner(), Owner::Enemy);
  ASSERT_EQ(a.standing(), 0);
  tl::GameObject& visitor = a.fighter(true, Vec3(0, 0, 0));
  // The visitor is inside for 0.3 s and then away. At 0.8 s the owner is unchanged, and at 1.1 s
  // the recolouring begun by its entry has ended and the barracks changes hands.
  a.run(0.3f);
  visitor.setPosition(Vec3(10, 0, 10));
  a.run(0.5f);
  EXPECT_EQ(a.owner(), Owner::Enemy);
  a.run(0.3f);
  EXPECT_EQ(a.owner(), Owner::Player) << "when the 1-s recolouring ends with nobody challenging";
  ASSERT_EQ(a.circle->PlayersColliders().size(), 1u) << "the visitor stays listed";
  EXPECT_EQ(&a.circle->PlayersColliders()[0]->gameObject(), &visitor);
}

TEST(BarracksSpawning, AnOwnedBarracksStandsABanditEveryFiveSecondsUpToItsLimit) {
  BarracksArena a;
  a.takeFor(true);
  ASSERT_EQ(a.owner(), Owner::Player);
  a.run(3.6f);  // 4.9 s of ownership
  EXPECT_EQ(a.standing(), 0);
  // About 5.2 s of ownership, just past the first interval.
  a.run(0.3f);
  EXPECT_EQ(a.standing(), 1);
  // About 25.2 s in all, so the fifth bandit, due at 25 s, has just been made.
  a.run(20.0f);
  EXPECT_EQ(a.standing(), 5);
  EXPECT_EQ(a.label(), "5 / 5");
  a.run(10.0f);
  EXPECT_EQ(a.standing(), 5) << "no more while five stand";
  for (const auto& b : a.spawner->BanditsOnBase()) {
    EXPECT_EQ(b->parent(), a.barracks);
    EXPECT_EQ(b->tag(), "Untagged") << "a standing bandit does not count in its own circle";
  }
}

TEST(BarracksSpawning, StandingBanditsJoinWhenAMemberIsRegisteredAndStayWhileTheGangIsFull) {
  BarracksArena a(4);
  a.takeFor(true);
  // About 11.8 s of ownership: bandits at 5 s and 10 s, none yet at 15 s.
  a.run(10.5f);
  ASSERT_EQ(a.standing(), 2);
  // Every point of the gang held.
  std::vector<tl::GameObject*> holders;
  for (const auto& c : a.gang->pointCheckers()) {
    holders.push_back(&a.scene().createObject("Holder"));
    c->take(*holders.back());
  }
  tl::GameObject& member = a.fighter(true, Vec3(0, 0, 0));
  a.run(6.0f);
  EXPECT_EQ(a.standing(), 2) << "a full gang leaves them standing";
  // The loop starts at 1, so one point stays held and three come free, enough for the two standing
  // bandits.
  for (size_t i = 1; i < holders.size(); ++i) a.scene().destroy(*holders[i]);
  a.run(0.2f);
  EXPECT_EQ(a.standing(), 0) << "they join once there is room";
  // Just the two bandits from the barracks: the fighter that was registered in the circle is not
  // in the gang's member list.
  EXPECT_EQ(a.gang->members().size(), 2u);
  EXPECT_EQ(a.spawner->_playerManager.tryGet(), a.gang);
  (void)member;
}

TEST(BarracksSpawning, ALimitOfZeroMakesNoBandit) {
  BarracksArena a(4, 4, 0);
  a.takeFor(true);
  a.run(12.0f);
  EXPECT_EQ(a.standing(), 0);
  // Checked besides the standing count, which would also be zero if bandits had been made and had
  // joined the gang.
  EXPECT_EQ(a.spawner->banditsMade(), 0);
  EXPECT_EQ(a.label(), "0 / 0");
}

TEST(BarracksFights, GangMembersGoForBanditsStandingAtABarracksBeforeAFieldEnemy) {
  BarracksArena a;
  a.takeFor(false);
  a.run(5.0f);
  ASSERT_EQ(a.standing(), 1);
  tl::GameObject* standing = a.spawner->BanditsOnBase().front().tryGet();
  standing->getComponent<tl::NavAgent>()->speed = 0;
  // With its speed at zero and its AI off, the standing bandit neither walks away nor picks a
  // fight, so the follower's choice is what the test sees.
  standing->getComponent<enemies::IndependentEnemyAI>()->setEnabled(false);
  // A field enemy nearer than the standing bandit, and a gang follower in sight of both.
  tl::GameObject& field = a.fighter(false, standing->position() + Vec3(0, 0, -7));
  field.setParent(a.squadRoot->parent());
  // The follower is 8 units from the standing bandit and 1 unit from the field enemy. Choosing by
  // distance alone would pick the field enemy.
  tl::GameObject& follower = enemies_test::enemyTemplate("PlayerBandit_OnBase").instantiate(a.scene(), standing->position() + Vec3(0, 0, -8));
  a.gang->AddNewPlayerBandit(follower);
  follower.getComponent<tl::NavAgent>()->speed = 0;
  a.gang->LeaderPlayer()->setPosition(follower.position());  // its head bandit beside it
  a.run(0.2f);
  auto& member = *follower.getComponent<player::PlayerMoveLerping>();
  EXPECT_EQ(member.currentEnemyOnBase(), standing);
  // The two targets are kept apart: while the member has an enemy at a base, its field target
  // stays empty.
  EXPECT_EQ(member.currentEnemy(), nullptr);
  EXPECT_TRUE(a.gang->IsBattleOnBase());
  EXPECT_EQ(a.gang->foughtBarracks(), a.spawner);
}

// W walks in the window; only with the development keys on (--dev) does it, with E and R, repaint
// the barracks.
TEST(BarracksCapture, TheColourKeysRepaintOnlyWithTheDevelopmentKeysOn) {
  BarracksArena a;
  a.takeFor(false);
  ASSERT_EQ(a.owner(), Owner::Enemy);
  const tl::Color enemy = a.circle->enemyMat->color();
  const tl::Color neutral = a.circle->neutralMat->color();
  ASSERT_FALSE(BarracksArena::near(enemy, neutral));
  tl::Input& input = tl::Input::of(a.engine);
  auto press = [&](const char* key) {
    input.keyDown(key);
    a.run(0.1f);
    input.keyUp(key);
    a.run(1.2f);
  };
  for (const char* key : {"W", "E", "R"}) {
    press(key);
    EXPECT_TRUE(BarracksArena::near(a.circle->circleMaterial()->color(), enemy)) << key << " in normal play";
    for (const tl::MaterialPtr& m : a.circle->recolourable())
      EXPECT_TRUE(BarracksArena::near(m->color(), enemy)) << key << " in normal play: " << m->name;
  }

  input.setDevelopmentKeys(true);
  press("W");
  EXPECT_TRUE(BarracksArena::near(a.circle->circleMaterial()->color(), neutral)) << "with the development keys";
  EXPECT_EQ(a.owner(), Owner::Enemy) << "the look only";
}

}  // namespace
}  // namespace territory_test
