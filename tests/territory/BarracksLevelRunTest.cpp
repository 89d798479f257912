// Level 2 through the real frame loop with its barracks script: the leader walks to K1 by the
// home, the head bandit takes it and the gang grows from it; squad S1 takes K2 and grows from
// it, walks in and fights the gang; fighters of both sides fall, and 20 s after the squad is
// wiped out it gets one new bandit.
#include <gtest/gtest.h>

#include <memory>

#include "BarracksFixture.h"
#include "platform/input/InputScript.h"

namespace territory_test {
namespace {

// Steps the level for 80 s of game time and notes when each milestone is first seen, then judges
// the notes after the loop. Members come and go during the run, so whatever is needed afterwards
// has to be gathered while they exist.
TEST(BarracksLevelRun, TheGangGrowsFromK1TheSquadTakesK2AndTheyFightUntilTheSquadRespawns) {
  tl::Engine engine;
  game::setUpEngine(engine, player_test::kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(
                                      tl::InputScript::load(player_test::kContent + "/input/level02_barracks.json")));
  engine.loadScene(2);
  // The objects below are looked up after this first step, once the level is in place.
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  auto* k1 = scene.findObject("K1")->getComponent<territory::BanditSpawnController>();
  auto* k2 = scene.findObject("K2")->getComponent<territory::BanditSpawnController>();
  auto* squad = scene.findObjectOfType<enemies::EnemySquadController>();
  auto* roster = scene.findObjectOfType<enemies::EnemyManager>();
  auto* gang = scene.findObjectOfType<player::PlayerManager>();
  ASSERT_TRUE(k1 && k2 && squad && roster && gang);
  EXPECT_EQ(k1->_playerManager.tryGet(), gang) << "linked in the level data";
  EXPECT_EQ(k1->enemyManager.tryGet(), roster);
  EXPECT_EQ(squad->barracksPoints().size(), 2u) << "the gathering points of K1 and K2";
  EXPECT_TRUE(gang->members().empty()) << "no bandit placed";
  EXPECT_EQ(roster->members().size(), 3u);
  // Refs and not raw pointers, because these bandits are expected to be gone by the end and the
  // test then asks whether they are still alive.
  std::vector<tl::Ref<tl::GameObject>> placed;
  for (enemies::EnemyAI* m : roster->members()) placed.emplace_back(&m->gameObject());

  // Every health component seen in the gang, once each. The gang's own list cannot tell afterwards
  // whether someone fell, as it holds the current members.
  std::vector<tl::Ref<player::PlayerHealth>> gangHealth;
  // -1 means "not seen yet". Each time is written once, so a later change of owner or a second
  // wipe-out does not move it.
  double k1Taken = -1, k2Taken = -1, wipedAt = -1, respawnedAt = -1;
  size_t mostMembers = 0;
  int squadShots = 0;
  while (engine.time().time() < 80) {
    engine.step(kFrame);
    const double now = engine.time().time();
    if (k1Taken < 0 && k1->CurrentBarracksOwner() == Owner::Player) k1Taken = now;
    if (k2Taken < 0 && k2->CurrentBarracksOwner() == Owner::Enemy) k2Taken = now;
    for (player::PlayerMoveLerping* m : gang->members())
      if (auto* h = m->getComponent<player::PlayerHealth>();
          std::none_of(gangHealth.begin(), gangHealth.end(), [h](const auto& r) { return r == h; }))
        gangHealth.emplace_back(h);
    mostMembers = std::max(mostMembers, gang->members().size());
    // The highest count seen on any one bandit, not a sum. It is kept here because a fallen bandit
    // takes its own counter with it.
    for (enemies::EnemyAI* m : roster->members()) squadShots = std::max(squadShots, m->shotsFired());
    // The roster starts with three members, so the first time it is empty is the wipe-out from
    // which the respawn delay is measured.
    if (wipedAt < 0 && roster->members().empty()) wipedAt = now;
    if (respawnedAt < 0 && roster->respawns() == 1) respawnedAt = now;
  }
  ASSERT_GT(k1Taken, 0);
  EXPECT_LT(k1Taken, 6.0) << "by the head bandit, soon after it appears";
  EXPECT_EQ(k1->CurrentBarracksOwner(), Owner::Player);
  EXPECT_GE(mostMembers, 6u) << "the gang grew from K1";
  ASSERT_GT(k2Taken, 0) << "the squad took K2, which the player left alone";
  EXPECT_EQ(k2->CurrentBarracksOwner(), Owner::Enemy);

  for (const auto& b : placed) EXPECT_FALSE(b.alive()) << "every placed squad bandit fell";
  EXPECT_GT(squadShots, 0) << "the squad fought back";
  // A fallen fighter shows up in one of two ways: its object is already destroyed and the ref is
  // empty, or it is still there and marked as killed.
  EXPECT_TRUE(std::any_of(gangHealth.begin(), gangHealth.end(), [](const auto& h) { return !h || h->IsKilled(); }))
      << "the gang lost a fighter";
  ASSERT_GT(wipedAt, 0);
  ASSERT_GT(respawnedAt, 0);
  // Both times are sampled after a step, so they can be off by a frame, which the tolerance allows
  // for.
  EXPECT_NEAR(respawnedAt - wipedAt, 20.0, 0.1) << "respawnTime of play";
  EXPECT_EQ(roster->respawns(), 1);
  EXPECT_GE(roster->members().size(), 1u);
}

}  // namespace
}  // namespace territory_test
