// Level 2's squad S1 through the real frame loop with the squad script: the leader and the gang
// wait by the home barracks, the squad walks in and fights them, fighters of both sides fall, and
// the wiped-out squad gets one new bandit 20 s later.
#include <gtest/gtest.h>

#include <memory>

#include "SquadFixture.h"
#include "platform/input/InputScript.h"
#include "player/PlayerManager.h"

namespace enemies_test {
namespace {

TEST(SquadLevelRun, S1FightsTheGangLosesEveryBanditAndIsRespawnedOneBanditLater) {
  tl::Engine engine;
  game::setUpEngine(engine, player_test::kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(
                                      tl::InputScript::load(player_test::kContent + "/input/level02_squad.json")));
  engine.loadScene(2);
  engine.step(kFrame);
  auto* squad = engine.scene().findObjectOfType<enemies::EnemySquadController>();
  auto* roster = engine.scene().findObjectOfType<enemies::EnemyManager>();
  auto* gang = engine.scene().findObjectOfType<player::PlayerManager>();
  ASSERT_NE(squad, nullptr);
  ASSERT_NE(roster, nullptr);
  ASSERT_NE(gang, nullptr);
  EXPECT_EQ(squad->gameObject().name(), "S1");
  EXPECT_EQ(roster->members().size(), 3u) << "three bandits; the scout does not fight";
  EXPECT_EQ(squad->barracksPoints().size(), 2u) << "the gathering points of K1 and K2";
  EXPECT_EQ(squad->playersParent.tryGet()->name(), "HomeArea");
  // The roster is filled after the first frame; a second one passes before the placed bandits are
  // recorded.
  engine.step(kFrame);
  // Fallen fighters are destroyed during the run, so they are held by Ref, which can be asked
  // afterwards whether its object still exists. A plain pointer would dangle.
  std::vector<tl::Ref<tl::GameObject>> placed;
  for (enemies::EnemyAI* m : roster->members()) placed.emplace_back(&m->gameObject());
  std::vector<tl::Ref<player::PlayerHealth>> gangHealth;
  for (tl::GameObject* child : gang->gameObject().children())
    if (auto* h = child->getComponent<player::PlayerHealth>()) gangHealth.emplace_back(h);
  ASSERT_EQ(gangHealth.size(), 3u);

  double wipedAt = -1, respawnedAt = -1;
  bool gangLoss = false;
  int squadShots = 0;
  // The loop runs the full 60 s instead of stopping at the respawn, so a second respawn would be
  // counted. The squad has to be wiped out before about 40 s for the 20 s delay to fit.
  while (engine.time().time() < 60) {
    engine.step(kFrame);
    // A bandit leaves the roster when it dies and its counter goes with it, so the highest count
    // is gathered every frame. It is the best single member's count, not a total.
    for (enemies::EnemyAI* m : roster->members()) squadShots = std::max(squadShots, m->shotsFired());
    // The order matters: a destroyed fighter makes h empty, and testing that first keeps
    // IsKilled() from being called on it. Once true, the flag stays true.
    for (const auto& h : gangHealth) gangLoss = gangLoss || !h || h->IsKilled();
    // -1 means not seen yet, so each time is taken once, on the first frame that shows the change.
    // Both are read after a step, which makes their difference exact to about a frame.
    if (wipedAt < 0 && roster->members().empty()) wipedAt = engine.time().time();
    if (respawnedAt < 0 && roster->respawns() == 1) respawnedAt = engine.time().time();
  }
  for (const auto& b : placed) EXPECT_FALSE(b.alive()) << "every placed bandit fell";
  EXPECT_GT(squadShots, 0) << "the squad fought back";
  EXPECT_TRUE(gangLoss) << "the gang lost a fighter";
  ASSERT_GT(wipedAt, 0);
  ASSERT_GT(respawnedAt, 0);
  EXPECT_NEAR(respawnedAt - wipedAt, 20.0, 0.1) << "respawnTime of play";
  EXPECT_EQ(roster->respawns(), 1);
  ASSERT_EQ(roster->members().size(), 1u) << "one bandit, no second while it lives";
  EXPECT_EQ(roster->members().front()->gameObject().parent(), &squad->gameObject());
}

}  // namespace
}  // namespace enemies_test
