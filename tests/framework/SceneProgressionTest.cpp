/*
 * Checks which level is loaded, and what is saved and reported, after a boot, a win or a restart.
 * Tests seed the saved keys, enter a level directly or through the boot scene, call the
 * progression and step the engine so the scene change happens. With ten scenes the valid level
 * indexes are 1 to 9, so a saved level of 10 means the list is used up. The last tests follow the
 * analytics events of the same steps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "TestLevels.h"
#include "framework/SavedState.h"
#include "services/AnalyticsHandler.h"

using namespace testing_support;
using game::SceneProgression;
using game::savedState;
using tl::Engine;

namespace {

constexpr int kScenes = 10;  // boot + levels 1..9

// Writes only the values given, so a key left out stays absent instead of becoming 0.
void store(std::optional<int> current, std::optional<int> total = {}, std::optional<int> random = {}) {
  if (current) savedState().set(keys::CurrentScene, *current);
  if (total) savedState().set(keys::TotalFinishedScenes, *total);
  if (random) savedState().set(keys::LastLoadedRandom, *random);
}

// Loads build index `index` directly, as if the player were on it.
void play(Engine& engine, int index) {
  engine.loadScene(index);
  engine.step(kFrame);
  ASSERT_EQ(engine.activeBuildIndex(), index);
}

// An empty optional means the key is not stored at all, which is a different case from a stored 0.
struct BootCase {
  const char* name;
  std::optional<int> current, random;
  int loads;
  int currentAfter;
};

// A saved level of 10 or more is past the end, so the remembered random level decides: 7 is used,
// while 12 and 10 are no valid indexes and fall back to the last level, 9. A stored 0 would be the
// boot scene itself, so level 1 is loaded. The level chosen is saved back as the current one.
TEST(SceneProgression, BootLoadsTheLevelThePlayerIsOn) {
  const BootCase cases[] = {
      {"empty store", {}, {}, 1, 1},
      {"list exhausted, no random level yet", 10, {}, 9, 9},
      {"list exhausted, random level remembered", 10, 7, 7, 7},
      {"far past the end", 14, 6, 6, 6},
      {"remembered level no longer in the list", 10, 12, 9, 9},
      {"remembered level equal to the list length", 10, 10, 9, 9},
      {"stored 0 or below", 0, {}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.setBuildList(buildListOf(kScenes));
    store(c.current, {}, c.random);
    engine.loadScene(0);
    EXPECT_TRUE(runUntilScene(engine, c.loads));
    EXPECT_EQ(SceneProgression::CurrentScene(), c.currentAfter);
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
  }
}

struct WinCase {
  const char* name;
  int playing;
  std::optional<int> current, total;
  int loads, currentAfter, totalAfter;
};

// Each win adds 1 to the total, and the next level is the higher of the saved one and the one
// after the level played. Replaying 3 with 6 saved gives 6, not 4, and the total goes from 8 to 9;
// an absent total counts as 1, so the first win makes it 2.
TEST(SceneProgression, WinningCountsTheLevelAndLoadsTheNextOne) {
  const WinCase cases[] = {
      {"first win from an empty store", 1, {}, {}, 2, 2, 2},
      {"a replayed earlier level never moves the player back", 3, 6, 8, 6, 6, 9},
      {"winning a remembered random level goes on in order", 7, 7, 12, 8, 8, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.setBuildList(buildListOf(kScenes));
    store(c.current, c.total);
    // Enters the level directly, because the boot scene would load the saved one, 6, instead of
    // the replayed 3.
    play(engine, c.playing);
    progression(engine).LoadNextScene(true);
    engine.step(kFrame);
    EXPECT_EQ(engine.activeBuildIndex(), c.loads);
    EXPECT_EQ(SceneProgression::CurrentScene(), c.currentAfter);
    EXPECT_EQ(SceneProgression::TotalFinishedScenes(), c.totalAfter);
  }
}

// Levels 5 to 9 can be drawn. Each engine gets its own fixed seed, so the 24 draws vary between
// engines but repeat from run to run; three different results are enough to pass.
TEST(SceneProgression, AfterTheLastLevelARandomLevelFromFiveOnIsReplayedAndRemembered) {
  std::set<int> picked;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    Engine engine(tl::EngineConfig{seed});
    engine.setBuildList(buildListOf(kScenes));
    store(9);
    play(engine, 9);
    progression(engine).LoadNextScene(true);
    engine.step(kFrame);
    const int r = engine.activeBuildIndex();
    EXPECT_GE(r, 5);
    EXPECT_LT(r, kScenes);
    EXPECT_EQ(SceneProgression::LastLoadedScene(), r);
    EXPECT_EQ(SceneProgression::CurrentScene(), kScenes) << "not lowered until the next boot or restart";
    picked.insert(r);
  }
  EXPECT_GT(picked.size(), 2u) << "the pick is random";
}

// With false the last level is simply loaded again, and no pick is remembered: -1 is what an
// absent key reads as.
TEST(SceneProgression, WithoutTheRandomReplayTheLastLevelIsLoaded) {
  Engine engine;
  engine.setBuildList(buildListOf(kScenes));
  store(9);
  play(engine, 9);
  progression(engine).LoadNextScene(false);
  engine.step(kFrame);
  EXPECT_EQ(engine.activeBuildIndex(), 9);
  EXPECT_EQ(SceneProgression::LastLoadedScene(), -1);
}

// The saved 10 is past the end, so the restart goes to the remembered 7 and lowers the current
// level to it. The total stays at 15, since a restart is not a win.
TEST(SceneProgression, RestartReturnsToTheRememberedRandomLevel) {
  Engine engine;
  engine.setBuildList(buildListOf(kScenes));
  store(10, 15, 7);
  play(engine, 7);
  progression(engine).ReloadScene();
  engine.step(kFrame);
  EXPECT_EQ(engine.activeBuildIndex(), 7);
  EXPECT_EQ(SceneProgression::CurrentScene(), 7);
  EXPECT_EQ(SceneProgression::TotalFinishedScenes(), 15);
}

TEST(SceneProgression, ReportsLevelStartsAndEndsWithWholeSecondsSpent) {
  Engine engine;
  engine.setBuildList(buildListOf(kScenes));
  engine.loadScene(0);
  ASSERT_TRUE(runUntilScene(engine, 1));
  engine.step(kFrame);  // the level's injector has started
  // Only events of this one service are taken, so the initialise lines of the others don't affect
  // the counts.
  auto events = eventsOf("events");
  ASSERT_EQ(events.size(), 1u) << "the boot scene reports no level start";
  EXPECT_EQ(events[0]["event"], "level_start");
  EXPECT_EQ(events[0]["parameters"].dump(), R"({"level_number":1})");

  // Moves the clock without running frames. The 12.9 s and the few frames around them are cut to
  // 12, not rounded to 13.
  engine.manualClock()->advanceSeconds(12.9);
  progression(engine).LoadNextScene(true);
  engine.step(kFrame);
  // The first step changes the scene; the second lets the new level's injector start and report
  // level_start.
  engine.step(kFrame);
  events = eventsOf("events");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1]["event"], "level_finish");
  EXPECT_EQ(events[1]["parameters"].dump(), R"({"level_number":1,"result":"complete","time":12})");
  EXPECT_EQ(events[2]["parameters"].dump(), R"({"level_number":2})");
}

TEST(SceneProgression, OnlyTheFirstEndEventOfASceneIsSent) {
  // The restart of the lose screen at build index 7 reports the index; the progression's own
  // restart report that follows is dropped.
  Engine engine;
  engine.setBuildList(buildListOf(kScenes));
  // Index 7 and total 9 differ on purpose: the start event reports the total, the restart below
  // the index.
  store(7, 9);
  play(engine, 7);
  engine.manualClock()->advanceSeconds(30.4);
  auto& analytics = *engine.scene().findObjectOfType<game::AnalyticsHandler>();
  // The subtraction is in ticks and the cast drops the fraction, so 30.4 s is reported as 30.
  const int seconds =
      static_cast<int>((engine.clock().nowTicks() - progression(engine).startLevelTicks()) / tl::kTicksPerSecond);
  analytics.Restart(engine.activeBuildIndex(), seconds);
  progression(engine).ReloadScene();
  engine.step(kFrame);

  auto events = eventsOf("events");
  // Start, end, start. A second end event would make four.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["parameters"].dump(), R"({"level_number":9})");
  EXPECT_EQ(events[1]["event"], "level_finish");
  EXPECT_EQ(events[1]["parameters"].dump(), R"({"level_number":7,"result":"fail","time":30})");
  // The reloaded level starts again.
  EXPECT_EQ(events[2]["event"], "level_start");
}

}  // namespace
