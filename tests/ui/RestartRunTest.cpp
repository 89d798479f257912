// A headless run of the game whose input script clicks the HUD restart button of level 1.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

using testing_support::TempDir;

namespace {

TEST(RestartRun, ClickingTheHudRestartReloadsLevelOneAndReportsTheRestart) {
  TempDir dir;
  // The restart button sits 110 px in from the top-right corner of a 1080 x 1920 screen. Boot
  // makes level 1 at 0.033 s; the release at frame 152 lands at 2.533 s, 2.5 s into the level.
  const std::string script = dir.write("click.json", R"({"screen": [1080, 1920], "events": [
      {"frame": 150, "pointer": "down", "position": [970, 1810]},
      {"frame": 152, "pointer": "up"}]})");
  const auto dump = dir / "dump.json";
  const auto run = testing_support::turfline("run --headless --frames 240 --data-dir '" + (dir / "data").string() +
                                             "' --input '" + script + "' --dump '" + dump.string() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  std::ifstream in(dump);
  const nlohmann::json d = nlohmann::json::parse(in);

  EXPECT_EQ(d["summary"]["buildIndex"], 1);
  EXPECT_EQ(d["summary"]["gameState"], "Game");

  std::vector<std::string> events;
  for (const auto& e : d["analytics"])
    if (e["service"] == "events") events.push_back(e["event"].get<std::string>() + " " + e["parameters"].dump());
  EXPECT_EQ(events, (std::vector<std::string>{
                        R"(level_start {"level_number":1})",
                        // 2.5 s goes to the even second; one report only
                        R"(level_finish {"level_number":1,"result":"fail","time":2})",
                        R"(level_start {"level_number":1})",
                    }));

  // A third of no money is written; the level count and the place in the list stay as they were.
  const auto& prefs = d["prefs"];
  EXPECT_EQ(prefs["PlayerCountMoney"], (nlohmann::json{{"type", "int"}, {"value", 0}}));
  EXPECT_FALSE(prefs.contains("TotalFinishedScenes"));
  EXPECT_FALSE(prefs.contains("CurrentScene"));

  // The reloaded level shows its HUD again.
  bool hudShown = false;
  for (const auto& o : d["scene"]["objects"])
    if (o["path"] == "UI/HUD") hudShown = o["activeInHierarchy"].get<bool>();
  EXPECT_TRUE(hudShown);
}

}  // namespace
