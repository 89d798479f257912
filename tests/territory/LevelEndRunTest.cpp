// Headless runs of the shipped levels played to their end by their input scripts (and level 5 by
// the autoplayer): the analytics report the finish with its result, and a won level's "Next" moves
// the saved place in the list on.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

using testing_support::TempDir;

namespace {

struct LevelEnd {
  int level;
  const char* script;  // under content/input/
  double seconds;
  int reported;        // "level_number" of "level_finish": the levels finished so far, plus one
  const char* result;  // of "level_finish"
  int sceneAfter;      // the active build index when the run ends
  int currentScene;    // saved "CurrentScene" (0: not saved)
  int startingScene = 0;  // "CurrentScene" saved before the run (0: none), the level a restart reloads
};

void PrintTo(const LevelEnd& c, std::ostream* os) { *os << "level " << c.level << " with " << c.script; }

class LevelEndRun : public testing::TestWithParam<LevelEnd> {};

TEST_P(LevelEndRun, TheScriptPlaysTheLevelToItsEnd) {
  const LevelEnd& c = GetParam();
  TempDir dir;
  const std::string data = (dir / "data").string();
  if (c.startingScene) {
    const auto set = testing_support::turfline("prefs set CurrentScene int " + std::to_string(c.startingScene) +
                                               " --data-dir '" + data + "'");
    ASSERT_EQ(set.code, 0) << set.out;
  }
  const auto dump = dir / "dump.json";
  const std::string script = std::string(TURFLINE_CONTENT_DIR) + "/input/" + c.script;
  const auto run = testing_support::turfline("run --headless --level " + std::to_string(c.level) + " --seconds " +
                                             std::to_string(c.seconds) + " --data-dir '" + data +
                                             "' --input '" + script + "' --dump '" + dump.string() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  std::ifstream in(dump);
  const nlohmann::json d = nlohmann::json::parse(in);

  std::vector<nlohmann::json> finishes;
  for (const auto& e : d["analytics"])
    if (e["service"] == "events" && e["event"] == "level_finish") finishes.push_back(e["parameters"]);
  ASSERT_EQ(finishes.size(), 1u) << d["analytics"].dump();
  EXPECT_EQ(finishes[0]["level_number"], c.reported);
  EXPECT_EQ(finishes[0]["result"], c.result);
  EXPECT_EQ(d["summary"]["buildIndex"], c.sceneAfter);
  if (c.currentScene)
    EXPECT_EQ(d["prefs"]["CurrentScene"], (nlohmann::json{{"type", "int"}, {"value", c.currentScene}}));
  else
    EXPECT_FALSE(d["prefs"].contains("CurrentScene"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEndRun,
                         testing::Values(
                             // The leader alone: the outpost's guards, its 300 dollars, back to the
                             // flag, and "Next" on the level-complete screen.
                             LevelEnd{1, "level01_win.json", 47, 1, "complete", 2, 2},
                             // The leader and its gang take both guard posts (the stick as the
                             // autoplayer steered it), collect both incomes, raise the flag beyond
                             // the motel and tap "Next". Started at level 2 with no saved state,
                             // it is the first level finished.
                             LevelEnd{2, "level02_win.json", 68, 1, "complete", 3, 3},
                             // The leader collects the depot's 150 and stays there; the two squads
                             // take the four barracks (about 105 s in), the lose screen comes up and
                             // its RESTART reports the failure with the build index and reloads the
                             // level the player is on.
                             LevelEnd{5, "level05_lose.json", 117, 5, "fail", 5, 5, 5}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(BarracksLevelEnd, TheAutoplayerWinsLevel5ByTakingEveryBarracks) {
  TempDir dir;
  const auto run = testing_support::turfline("run --headless --autoplay --level 5 --data-dir '" + (dir / "data").string() + "'");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("turfline: won at game time "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("take barracks"), std::string::npos) << run.out;
}

}  // namespace
