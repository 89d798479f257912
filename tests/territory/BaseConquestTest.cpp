// Enemy bases: conquest when the last guard is gone, the payout one dollar a frame, and the
// leader collecting the stack at the payment point.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseFixture.h"
#include "economy/LevelWallets.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Material.h"
#include "player/EnemyHealth.h"

namespace territory_test {
namespace {

// The cast truncates, so a span that is not a whole number of frames comes out one short; callers
// need slack in their durations.
int frames(float seconds) { return static_cast<int>(seconds / kFrame); }

tl::Color loadedColor(const std::string& file) { return tl::materials::load(kContent + "/" + file)->color(); }

// Compares r, g and b only, leaving alpha out, with a tolerance because a tweened colour need not
// land exactly on the loaded value.
bool near(const tl::Color& a, const tl::Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

TEST(BaseConquest, AnEmptyGuardGroupConquersAtOnceAndPaysIncomeOverFiveOneDollarAFrame) {
  struct Case {
    int income, dollars;
  };
  // Integer division by five sets the payout: 100 gives 20 dollars, 103 also gives 20 and loses
  // the remainder, and 4 gives none although the base is still conquered.
  for (const Case c : {Case{100, 20}, Case{103, 20}, Case{4, 0}}) {
    SCOPED_TRACE(c.income);
    tl::Engine engine;
    BaseScene b;
    b.load(engine, {.numberOfDollars = c.income});
    EXPECT_TRUE(b.base->IsConquered()) << "no guards at the first Game frame";
    EXPECT_EQ(b.lying(), 0);
    for (int f = 1; f <= c.dollars; ++f) {
      engine.step(kFrame);
      // An ASSERT leaves the whole test, so a miss here also skips the remaining incomes.
      ASSERT_EQ(b.lying(), f) << "one dollar a frame";
    }
    engine.run(10);
    EXPECT_EQ(b.lying(), c.dollars);
    EXPECT_EQ(b.base->dollarsProduced(), c.dollars);
    engine.run(frames(1.5f));
    b.leaderToPayPoint();
    engine.run(frames(2));
    // Each dollar collected is worth 5, so an income of 103 brings in 20 * 5 = 100.
    EXPECT_EQ(game::MoneyManager::CountOfMoney(), 5 * c.dollars);
    EXPECT_EQ(b.lying(), 0) << "every dollar flew to the leader and went";
  }
}

TEST(BaseConquest, TheLastGuardGoneTurnsTheBaseToThePlayersColoursWithItsSound) {
  tl::Engine engine;
  BaseScene b;
  b.load(engine, {.guards = 2});
  ASSERT_EQ(b.base->recolourable().size(), 2u) << "wall and roof; the glass keeps its look";
  const tl::Color enemy = loadedColor("materials/enemy_base.json"), player = loadedColor("materials/player_base.json");
  for (const auto& m : b.base->recolourable()) EXPECT_EQ(m->color(), enemy);

  b.guards->child(0)->getComponent<player::EnemyHealth>()->TakeDamage(10);
  engine.run(5);
  EXPECT_FALSE(b.base->IsConquered()) << "one guard left";
  EXPECT_EQ(b.lying(), 0);
  // child(0) is now the second guard, the first having left the group during the five frames
  // above.
  b.guards->child(0)->getComponent<player::EnemyHealth>()->TakeDamage(10);
  engine.step(kFrame);
  EXPECT_TRUE(b.base->IsConquered());
  auto* sound = b.scene->findObject("Base/ConquestAudio")->getComponent<tl::SoundSource>();
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_GE(sound->time(), 0.9f) << "played from 0.9 s into the clip";
  // At one dollar a frame, 60 dollars need 60 frames, so this wait has to cover both the payout
  // and the colour tween.
  engine.run(frames(1.1f));
  for (const auto& m : b.base->recolourable()) EXPECT_TRUE(near(m->color(), player));
  EXPECT_EQ(b.lying(), 60);
}

// The building model going before the base (a level that swaps or removes it) leaves the base
// conquerable: the recolouring finds no renderer and is skipped; the dollars, which come out of
// the building, do not come.
TEST(BaseConquest, ABuildingModelDestroyedBeforeTheConquestIsSkipped) {
  tl::Engine engine;
  BaseScene b;
  b.load(engine, {.guards = 1});
  ASSERT_NE(b.base->activeBuilding(), nullptr);
  const tl::Color enemy = loadedColor("materials/enemy_base.json");
  b.scene->destroy(*b.base->activeBuilding());
  // This frame passes with the building gone and the guard still alive, so the conquest comes
  // strictly afterwards.
  engine.step(kFrame);
  b.guards->child(0)->getComponent<player::EnemyHealth>()->TakeDamage(10);
  engine.run(frames(1.5f));
  EXPECT_TRUE(b.base->IsConquered());
  // Exact equality catches even a tween that has barely begun.
  for (const auto& m : b.base->recolourable()) EXPECT_EQ(m->color(), enemy) << "no colour tween on the gone model";
  EXPECT_EQ(b.lying(), 0);
}

TEST(BaseConquest, ABaseThatStartsConqueredPaysOnItsFirstGameFrameAndKeepsItsLook) {
  tl::Engine engine;
  BaseScene b;
  b.load(engine, {.guards = 1, .numberOfDollars = 50, .startsConquered = true, .state = game::UIManager::GameState::PreGame});
  engine.run(10);
  EXPECT_FALSE(b.base->payoutStarted()) << "nothing before the game starts";
  game::UIManager::currentState = game::UIManager::GameState::Game;
  // An income of 50 makes 10 dollars, so 12 frames leave two to spare.
  engine.run(12);
  EXPECT_TRUE(b.base->payoutStarted());
  EXPECT_EQ(b.lying(), 10);
  for (const auto& m : b.base->recolourable()) EXPECT_EQ(m->color(), loadedColor("materials/enemy_base.json"));
}

TEST(BaseConquest, ALeaderArrivingDuringThePayoutTakesWhatLiesThereAndTheRestOnTheNextVisit) {
  tl::Engine engine;
  BaseScene b;
  b.load(engine, {.numberOfDollars = 100});
  engine.run(8);
  const int first = b.lying();
  // Both bounds matter: the first visit needs something to take, and some of the 20 dollars must
  // still be to come. With 8 landed, the first visit brings 40 and leaves 12 lying.
  ASSERT_GT(first, 0);
  ASSERT_LT(first, 20);
  b.leaderToPayPoint();
  engine.run(frames(2));
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 5 * first) << "dollars landing while it stays wait";
  EXPECT_EQ(b.lying(), 20 - first);
  // The leader has to leave and come back, since dollars that land during its stay are not
  // collected.
  b.leaderAway();
  engine.run(frames(0.5f));
  b.leaderToPayPoint();
  engine.run(frames(2));
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 100);
  EXPECT_EQ(b.leader->findChild("MoneyBackPack")->children()[9]->activeSelf(), true) << "ten packs for 100";
}

TEST(BaseConquest, AWinStopsAPayoutForGood) {
  tl::Engine engine;
  BaseScene b;
  b.load(engine, {.numberOfDollars = 100});
  engine.run(5);
  const int paid = b.lying();
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  // At most 20 dollars are due, so 30 frames would expose a payout that was still running.
  engine.run(30);
  EXPECT_EQ(b.lying(), paid);
  game::UIManager::currentState = game::UIManager::GameState::Game;
  engine.run(30);
  EXPECT_EQ(b.lying(), paid) << "the payout never restarts";
}

}  // namespace
}  // namespace territory_test
