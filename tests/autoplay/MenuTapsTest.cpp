// The built-in player taps the start menu away and closes the new-town pop-up, and still wins a
// level that opens with the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/HeadlessRunner.h"
#include "platform/prefs/PrefsStore.h"

namespace {

bool hasGoal(const std::vector<std::string>& history, const std::string& goal) {
  return std::any_of(history.begin(), history.end(),
                     [&](const std::string& line) { return line.find(" " + goal) != std::string::npos; });
}

TEST(AutoplayMenus, TapsTheStartMenuAndClosesTheNewTownPopUp) {
  tl::useInMemoryPrefs();
  game::RunOptions options;
  options.level = 4;
  options.autoplay = true;
  options.startMenu = true;
  options.seconds = 3;
  const game::RunSummary s = game::runHeadless(options);
  EXPECT_TRUE(hasGoal(s.goals, "tap to start"));
  EXPECT_TRUE(hasGoal(s.goals, "close the new-town pop-up"));
  EXPECT_GT(s.gameTime, 2.5);  // the pop-up stopped the time only for a moment
}

TEST(AutoplayMenus, WinsLevel1ThatOpensWithTheStartMenu) {
  tl::useInMemoryPrefs();
  game::RunOptions options;
  options.level = 1;
  options.autoplay = true;
  options.startMenu = true;
  options.seconds = 300;
  const game::RunSummary s = game::runHeadless(options);
  EXPECT_EQ(s.outcome, "won");
  ASSERT_GE(s.goals.size(), 2u);
  EXPECT_TRUE(hasGoal(s.goals, "tap to start"));
}

}  // namespace
