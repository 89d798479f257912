// The end of a barracks level: won while the player holds every barracks, lost while the enemy
// does, decided in the frame the last barracks changes hands.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "territory/WinConditionsController.h"
#include "ui/UIManager.h"

namespace territory_test {
namespace {

using territory::BarracksOwner;
using territory::WinConditionsController;
using testing_support::kFrame;
using State = game::UIManager::GameState;
// Short names so that the owner tables below read as rows of letters.
constexpr BarracksOwner N = BarracksOwner::None, P = BarracksOwner::Player, E = BarracksOwner::Enemy;

// Stands in for a barracks: its owner changes to `next` in its per-frame hook of frame `changeAt`
// (counted from its start), that is after the controller's own per-frame hook.
class StandInBarracks final : public tl::Component, public territory::BarracksOwnerSource {
 public:
  std::string_view typeName() const override { return "StandInBarracks"; }
  BarracksOwner owner = BarracksOwner::None;
  BarracksOwner next = BarracksOwner::None;
  // The frame count starts at 0 and goes up, so -1 never matches and the owner stays as the test
  // set it.
  int changeAt = -1;
  BarracksOwner CurrentBarracksOwner() const override { return owner; }

 protected:
  void onFrame() override {
    // Compared before it is incremented: a value of 10 takes effect in the eleventh call of the
    // hook.
    if (frames_++ == changeAt) owner = next;
  }

 private:
  int frames_ = 0;
};

// Raw pointers into the loaded scene, which owns the objects. They are good until that scene goes
// or a test destroys a barracks.
struct BarracksLevel {
  WinConditionsController* win = nullptr;
  std::vector<StandInBarracks*> barracks;

  // The state is static and may hold the result of an earlier test, so it is set before the scene
  // runs. Loading also steps the engine, so a level whose barracks all belong to one side may
  // already be decided on return.
  void load(tl::Engine& engine, const std::vector<BarracksOwner>& owners) {
    game::UIManager::currentState = State::Game;
    testing_support::loadAndStep(engine, [&](tl::Scene& s) {
      auto& root = s.createObject("Barracks");
      win = &root.addComponent<WinConditionsController>();
      barracks.clear();
      for (size_t i = 0; i < owners.size(); ++i) {
        // Nested one level down as well: every barracks below the controller counts.
        auto& holder = s.createObject("K" + std::to_string(i), &root);
        // Odd entries sit on a child of their holder and even ones on the holder itself, which
        // makes the controller search more than its direct children.
        auto& building = i % 2 ? s.createObject("Building", &holder) : holder;
        barracks.push_back(&building.addComponent<StandInBarracks>());
        barracks.back()->owner = owners[i];
      }
    });
  }
};

// Tests the verdict as a plain function of the owners, with no engine. One barracks of another
// side or of nobody is enough to leave it open, as in P, N, P. The empty list needs its own case,
// because "all belong to the player" and "all belong to the enemy" are both trivially true of no
// barracks.
TEST(BarracksWin, EveryBarracksOfOneSideDecidesAndNothingElseDoes) {
  struct Case {
    std::vector<BarracksOwner> owners;
    bool won, lost;
  };
  for (const Case& c : {Case{{N, N, N}, false, false}, Case{{P, P, P}, true, false}, Case{{E, E, E}, false, true},
                        Case{{P, P, E}, false, false}, Case{{E, E, N}, false, false}, Case{{P, N, P}, false, false},
                        Case{{P}, true, false}, Case{{E}, false, true}, Case{{}, false, false}}) {
    SCOPED_TRACE(testing::PrintToString(c.owners.size()) + " barracks");
    const auto v = WinConditionsController::judge(c.owners);
    EXPECT_EQ(v.playerWon, c.won);
    EXPECT_EQ(v.enemyWon, c.lost);
  }
}

TEST(BarracksWin, NeutralBarracksNeitherWinNorLose) {
  tl::Engine engine;
  BarracksLevel level;
  level.load(engine, {N, N, N, N});
  // Four found, two of them nested, so the undecided result below does not come from a controller
  // that missed some.
  EXPECT_EQ(level.win->barracks().size(), 4u);
  engine.run(120);
  EXPECT_EQ(game::UIManager::currentState, State::Game);
  EXPECT_FALSE(level.win->isPlayerWon);
  EXPECT_FALSE(level.win->isEnemyWon);
  // Clears the static state so that the next test does not start from this one's.
  game::UIManager::resetStatics();
}

TEST(BarracksWin, TheEnemyTakingTheLastBarracksItLackedLosesTheLevelInThatFrame) {
  tl::Engine engine;
  BarracksLevel level;
  level.load(engine, {E, E, P, E});
  level.barracks[2]->next = E;
  level.barracks[2]->changeAt = 10;
  int changedAt = -1;
  for (int f = 0; f < 20; ++f) {
    engine.step(kFrame);
    const bool taken = level.barracks[2]->owner == E;
    if (taken && changedAt < 0) changedAt = f;
    // Compared in every frame, so a loss declared too early fails as well as one declared too
    // late.
    ASSERT_EQ(game::UIManager::currentState, taken ? State::LevelFailed : State::Game) << "frame " << f;
  }
  EXPECT_GT(changedAt, 5) << "the barracks fell during the run, not before it";
  EXPECT_TRUE(level.win->isEnemyWon);
  game::UIManager::resetStatics();
}

TEST(BarracksWin, TheChecksRunInEveryStateSoALaterLossOverridesAWin) {
  tl::Engine engine;
  BarracksLevel level;
  level.load(engine, {P, N});
  EXPECT_EQ(game::UIManager::currentState, State::Game);
  // Set between two steps, so the controller sees the new owner from the start of the next frame.
  level.barracks[1]->owner = P;
  engine.step(kFrame);
  EXPECT_EQ(game::UIManager::currentState, State::LevelComplete);
  for (auto* b : level.barracks) b->owner = E;
  engine.step(kFrame);
  EXPECT_EQ(game::UIManager::currentState, State::LevelFailed);
  // The earlier win has to be withdrawn, not just overruled in the state.
  EXPECT_FALSE(level.win->isPlayerWon);
  game::UIManager::resetStatics();
}

TEST(BarracksWin, ABarracksThatIsGoneBelongsToNobody) {
  tl::Engine engine;
  BarracksLevel level;
  level.load(engine, {P, P});
  engine.step(kFrame);
  ASSERT_EQ(game::UIManager::currentState, State::LevelComplete);
  // The pointer in level.barracks[0] is not used again after this.
  engine.scene().destroy(level.barracks[0]->gameObject());
  engine.step(kFrame);
  // The win already declared would hide the answer, so the state is put back by hand. The
  // remaining barracks is still the player's, and a controller that skipped the missing one would
  // declare the win again.
  game::UIManager::currentState = State::Game;
  engine.run(3);
  EXPECT_EQ(game::UIManager::currentState, State::Game);
  EXPECT_FALSE(level.win->isPlayerWon);
  game::UIManager::resetStatics();
}

// The empty case once more, this time through the controller in a running scene and not through
// judge alone.
TEST(BarracksWin, ALevelWithNoBarracksIsNeverDecided) {
  tl::Engine engine;
  BarracksLevel level;
  level.load(engine, {});
  engine.run(5);
  EXPECT_EQ(game::UIManager::currentState, State::Game) << "no barracks is no one's victory";
  game::UIManager::resetStatics();
}

}  // namespace
}  // namespace territory_test
