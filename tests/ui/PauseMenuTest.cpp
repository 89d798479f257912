// The pause menu's pages and buttons on level 2 of the shipped game: restart asks first, the
// reset of progress asks twice before it forgets the saved state, and the pause key steps back.
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "TempDir.h"
#include "ui/PauseMenu.h"

using namespace testing_support;
using game::PauseMenu;
using Page = game::PauseMenu::Page;

namespace {

TEST(PauseMenu, ThePauseKeyOpensStepsBackAndCloses) {
  tl::Engine engine;
  PauseMenu menu(engine);
  EXPECT_FALSE(menu.isOpen());
  menu.Toggle();
  EXPECT_EQ(menu.page(), Page::Main);
  menu.OpenSettings();
  menu.Toggle();
  EXPECT_EQ(menu.page(), Page::Main) << "from a page, back to the top";
  menu.AskReset();
  menu.Toggle();
  EXPECT_EQ(menu.page(), Page::Main);
  menu.Toggle();
  EXPECT_FALSE(menu.isOpen());
  EXPECT_FALSE(menu.quitRequested());
  menu.Quit();
  EXPECT_TRUE(menu.quitRequested());
}

TEST(PauseMenu, RestartAsksFirstThenRestartsTheLevelAsItsScreenButtonDoes) {
  tl::Engine engine;
  startGameLevel(engine, 2);
  tl::prefs().setInt("CurrentScene", 2);
  tl::Scene* before = &engine.scene();
  PauseMenu menu(engine);
  menu.Toggle();
  menu.AskRestart();
  EXPECT_EQ(menu.page(), Page::ConfirmRestart);
  engine.step(kFrame);
  EXPECT_EQ(&engine.scene(), before) << "asking restarts nothing";
  menu.Back();
  EXPECT_EQ(menu.page(), Page::Main);
  menu.AskRestart();
  menu.ConfirmRestart();
  EXPECT_FALSE(menu.isOpen());
  engine.step(kFrame);
  EXPECT_EQ(engine.activeBuildIndex(), 2);
  EXPECT_NE(&engine.scene(), before) << "the level was loaded afresh";
  // Reported as the screen's restart button reports it: the level ends as failed.
  bool reported = false;
  for (const auto& e : eventsOf("events"))
    reported = reported || (e["event"] == "level_finish" && e["parameters"]["result"] == "fail");
  EXPECT_TRUE(reported);
}

TEST(PauseMenu, TheResetOfProgressAsksTwiceAndThenForgetsTheSavedState) {
  TempDir dir;
  tl::Engine engine;
  game::setUpEngine(engine);
  tl::PrefsStore& store = tl::openPrefs(dir.path());
  store.setInt("CurrentScene", 3);
  store.setInt("UnitCount", 12);
  engine.loadScene(3);
  engine.step(kFrame);
  PauseMenu menu(engine);
  menu.Toggle();
  menu.AskReset();
  EXPECT_TRUE(menu.ConfirmReset());
  EXPECT_EQ(menu.page(), Page::ConfirmResetAgain);
  EXPECT_EQ(tl::prefs().getInt("UnitCount", 0), 12) << "one yes is not enough";
  menu.Back();
  menu.AskReset();
  menu.ConfirmReset();
  EXPECT_TRUE(menu.ConfirmReset());
  EXPECT_FALSE(menu.isOpen());
  EXPECT_EQ(tl::prefs().find("UnitCount"), std::nullopt);
  // The boot scene starts the game from its first level.
  ASSERT_TRUE(runUntilScene(engine, 1, 10));
  tl::closePrefs();
  auto reopened = tl::PrefsStore::openIn(dir.path());
  EXPECT_EQ(reopened->find("UnitCount"), std::nullopt) << "forgotten in the file too";
  EXPECT_EQ(reopened->getInt("CurrentScene", 1), 1);
}

}  // namespace
