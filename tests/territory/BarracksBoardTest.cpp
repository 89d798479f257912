// The barracks board of level 5 through the real frame loop: the player is given K1 and then does
// nothing. The squads take the neutral barracks, the board counts them for each side, warns while
// K1 is being taken and once the enemy holds every barracks but one, and on the lose screen
// names what was lost and when. A base level has no board to show.
#include <gtest/gtest.h>

#include "BarracksFixture.h"
#include "territory/BarracksBoard.h"
#include "ui/UIManager.h"

namespace territory_test {
namespace {

using game::UIManager;

TEST(BarracksBoard, Level5CountsWarnsAndReportsTheBarracksTheEnemyTookFromThePlayer) {
  tl::Engine engine;
  game::setUpEngine(engine, player_test::kContent);
  engine.loadScene(5);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  auto* board = scene.findObjectOfType<territory::BarracksBoard>();
  auto* k1 = scene.findObject("K1")->getComponent<territory::BanditSpawnController>();
  ASSERT_TRUE(board && k1);
  ASSERT_EQ(board->total(), 4);
  EXPECT_EQ(board->playerHeld(), 0);
  EXPECT_EQ(board->counterText(), "BARRACKS  YOU 0  ENEMY 0  OF 4");
  EXPECT_TRUE(board->counter->gameObject().activeSelf()) << "shown while the game is on";
  EXPECT_FALSE(board->warningPanel->activeSelf()) << "nothing to warn of";
  EXPECT_FALSE(board->lossPanel->activeSelf());

  k1->setCurrentBarracksOwner(Owner::Player);
  engine.step(kFrame);
  EXPECT_EQ(board->playerHeld(), 1);
  EXPECT_EQ(board->counter->text, "BARRACKS  YOU 1  ENEMY 0  OF 4");

  bool warnedK1 = false, warnedLast = false;
  int mostEnemy = 0;
  while (engine.time().time() < 400 && UIManager::currentState != UIManager::GameState::LevelFailed) {
    engine.step(kFrame);
    mostEnemy = std::max(mostEnemy, board->enemyHeld());
    EXPECT_EQ(board->playerHeld() + board->enemyHeld() <= 4, true);
    if (board->warningPanel->activeSelf()) {
      EXPECT_EQ(board->warning->text, board->warningText());
      warnedK1 = warnedK1 || board->warning->text.find("K1") != std::string::npos;
      warnedLast = warnedLast || board->warning->text.find("LAST BARRACKS") != std::string::npos;
    }
  }
  ASSERT_EQ(UIManager::currentState, UIManager::GameState::LevelFailed) << "the enemy took every barracks";
  engine.step(kFrame);
  EXPECT_EQ(mostEnemy, 4);
  EXPECT_TRUE(warnedK1) << "K1 was being taken";
  EXPECT_TRUE(warnedLast) << "the enemy held three of four";

  ASSERT_EQ(board->losses().size(), 1u);
  EXPECT_EQ(board->losses()[0].barracks, "K1");
  EXPECT_GT(board->losses()[0].at, 0.0);
  EXPECT_FALSE(board->counter->gameObject().activeSelf()) << "the HUD's counter is gone with the game";
  EXPECT_FALSE(board->warningPanel->activeSelf());
  ASSERT_TRUE(board->lossPanel->activeSelf());
  const std::string& report = board->lossReport->text;
  EXPECT_EQ(report, board->lossText());
  EXPECT_EQ(report.rfind("THE ENEMY HOLDS ALL 4 BARRACKS\nTAKEN FROM YOU:\nK1 AT ", 0), 0u) << report;
  UIManager::resetStatics();
}

TEST(BarracksBoard, TheReportAndTheWarningSayWhatTheyRead) {
  // A board on a level without barracks shows nothing and reads nothing.
  tl::Engine engine;
  game::setUpEngine(engine, player_test::kContent);
  engine.loadScene(3);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject& holder = scene.createObject("Board");
  auto& board = holder.addComponent<territory::BarracksBoard>();
  engine.step(kFrame);
  EXPECT_EQ(board.total(), 0) << "level 3 is won by its bases: no barracks win to read";
  EXPECT_EQ(board.warningText(), "");
  EXPECT_EQ(board.lossText(), "THE ENEMY HOLDS ALL 0 BARRACKS\nNONE WAS TAKEN FROM YOU");
  UIManager::resetStatics();
}

}  // namespace
}  // namespace territory_test
