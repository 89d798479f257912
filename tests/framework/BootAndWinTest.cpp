/*
 * Plays the real build list from the boot scene through a won level 1 into level 2, then checks
 * what is left behind: the saved keys in the preference store and the event lines in the journal
 * file. The journal is pointed at a temporary directory before the first scene loads and flushed
 * before it is read.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestLevels.h"
#include "framework/SavedState.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Quality.h"

using namespace testing_support;
using tl::Engine;

namespace {

// The game's real build list from the boot scene: boot, level 1, a win, level 2.
TEST(BootAndWin, LeavesTheSavedKeysAndAnalyticsLinesOfAWonLevel) {
  // Declared before the engine, so it is destroyed after it and the directory outlives the run.
  TempDir data;
  tl::useInMemoryPrefs();
  Engine engine;
  game::setUpEngine(engine);
  services::journal().setDirectory(data.path());
  engine.loadScene(0);
  ASSERT_TRUE(runUntilScene(engine, 1));
  EXPECT_EQ(tl::Quality::of(engine).shadowQuality, tl::ShadowQuality::All);
  engine.run(600);  // ten seconds in level 1

  progression(engine).LoadNextScene(true);
  ASSERT_TRUE(runUntilScene(engine, 2));
  // One more frame lets level 2 report its level_start, the last line expected below.
  engine.step(kFrame);
  services::journal().flush();

  // The game's saved state is the engine's preference store.
  EXPECT_EQ(tl::prefs().getInt("CurrentScene", -1), 2);
  // The count is 2 after a single win because an empty store counts as 1.
  EXPECT_EQ(tl::prefs().getInt("TotalFinishedScenes", -1), 2);
  EXPECT_FALSE(tl::prefs().find("LastLoadedRandom")) << "no random level chosen";

  std::vector<std::string> got;
  // ordered_json keeps the keys in file order, so the dumped parameters can be compared as plain
  // text.
  for (const auto& line : readLines(data.path() / services::EventJournal::kFileName)) {
    auto j = nlohmann::ordered_json::parse(line);
    got.push_back(j["service"].get<std::string>() + " " + j["event"].get<std::string>() + " " +
                  j["parameters"].dump());
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "social initialise {}",
                     "progress initialise {}",
                     R"(events level_start {"level_number":1})",
                     R"(events level_finish {"level_number":1,"result":"complete","time":10})",
                     R"(events level_start {"level_number":2})",
                 }));
}

}  // namespace
