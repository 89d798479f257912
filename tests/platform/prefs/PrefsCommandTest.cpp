// The saved-state tool and the headless dump, driven through the turfline binary with a real
// data directory.
#include <gtest/gtest.h>

#include "RunBinary.h"
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "TempDir.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using testing_support::TempDir;

using testing_support::CommandResult;
using testing_support::turfline;

// The leading space lets this be appended straight to a command, and the quotes keep a path with
// spaces as one word.
std::string dirFlag(const TempDir& d) { return " --data-dir '" + d.path().string() + "'"; }

TEST(PrefsCommand, SetGetAndListRoundTripThroughTheDataDirectory) {
  TempDir dir;
  // The keys are written in the order P, F, R and listed below as F, P, R, so the listing shows
  // sorting by key and not the order of writing.
  CommandResult r = turfline("prefs set PlayerCountGunsInChest int -12" + dirFlag(dir));
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_EQ(turfline("prefs set FillImageUpgradeUnitLvl float 0.3" + dirFlag(dir)).code, 0);
  ASSERT_EQ(turfline("prefs set RankIcon int 2" + dirFlag(dir)).code, 0);

  r = turfline("prefs get FillImageUpgradeUnitLvl" + dirFlag(dir));
  EXPECT_EQ(r.code, 0);
  // 0.3 has no exact float form; the tool must print the short text that was typed, not something
  // like 0.300000012.
  EXPECT_EQ(r.out, "float 0.3\n");
  r = turfline("prefs list" + dirFlag(dir));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "FillImageUpgradeUnitLvl float 0.3\nPlayerCountGunsInChest int -12\nRankIcon int 2\n");

  // The game reads what the tool wrote.
  auto store = tl::PrefsStore::openIn(dir.path());
  EXPECT_EQ(store->getInt("PlayerCountGunsInChest", 0), -12);
  // An exact comparison: the stored value must be the very float that 0.3f names.
  EXPECT_EQ(store->getFloat("FillImageUpgradeUnitLvl", 0), 0.3f);
}

TEST(PrefsCommand, BadRequestsFailWithAMessageAndChangeNothing) {
  TempDir dir;
  // Most of the cases below aim at this key, so a rejected set that still wrote something would
  // change its value or type.
  ASSERT_EQ(turfline("prefs set Kept int 5" + dirFlag(dir)).code, 0);
  struct Case {
    std::string args;
    std::string mentions;
  };
  // The numeric limits are just crossed: 2147483648 is one above the largest 32-bit signed
  // integer, and 1e39 is beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"prefs", "usage"},
      {"prefs remove Kept", "usage"},
      {"prefs get", "usage"},
      {"prefs get Missing", "Missing"},
      {"prefs set Kept int", "usage"},
      {"prefs set Kept text 5", "int or float"},
      {"prefs set Kept int five", "integer"},
      {"prefs set Kept int 2147483648", "32-bit"},
      {"prefs set Kept float 1e39", "finite"},
      {"prefs set Kept float nan", "finite"},
      // Dash-led values are values, not options.
      {"prefs set Kept float inf", "not a finite float"},
      {"prefs set Kept float -inf", "-inf is not a finite float"},
      {"prefs set Kept float -nan", "not a finite float"},
      {"prefs set Kept float -1e39", "not a finite float"},
      {"prefs set Kept int -inf", "expects an integer, got '-inf'"},
      {"prefs list --verbose", "--verbose"},
  };
  for (const auto& c : cases) {
    CommandResult r = turfline(c.args + dirFlag(dir));
    EXPECT_NE(r.code, 0) << c.args;
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << " said: " << r.out;
  }
  // All cases share one directory, so this single listing covers them together: Kept is still 5
  // and no other key has appeared.
  EXPECT_EQ(turfline("prefs list" + dirFlag(dir)).out, "Kept int 5\n");
}

// A missing or malformed file makes parse throw, which fails the calling test.
nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

TEST(RunDump, HeadlessRunWritesSummarySavedStateAndScene) {
  TempDir dir;
  // Both values are saved before the run, so the dump has to carry them beside what the game
  // writes itself. 0.25 is exact in binary, which lets the JSON comparison below be exact.
  ASSERT_EQ(turfline("prefs set b_fill float 0.25" + dirFlag(dir)).code, 0);
  ASSERT_EQ(turfline("prefs set a_level int 3" + dirFlag(dir)).code, 0);
  const auto first = dir / "first.json", second = dir / "second.json";
  CommandResult r = turfline("run --headless --frames 30 --seed 4" + dirFlag(dir) + " --dump '" + first.string() + "'");
  ASSERT_EQ(r.code, 0) << r.out;
  // Same seed and frame count, but this run starts from the directory the first one has already
  // written to. The two dumps can match only if those saved values do not change the outcome.
  ASSERT_EQ(turfline("run --headless --frames 30 --seed 4" + dirFlag(dir) + " --dump '" + second.string() + "'").code, 0);

  nlohmann::json dump = readJson(first);
  EXPECT_EQ(dump["summary"]["frames"], 30);
  // Thirty frames in half a second means 1/60 s of game time a frame; the tolerance absorbs
  // rounding.
  EXPECT_NEAR(dump["summary"]["gameTime"].get<double>(), 0.5, 1e-3);
  EXPECT_EQ(dump["summary"]["buildIndex"], 1);
  EXPECT_EQ(dump["summary"]["sceneName"], "Level01");
  EXPECT_EQ(dump["summary"]["gameState"], "Game");

  const auto& prefs = dump["prefs"];
  // The two set above, the vehicle price step the army spawner writes whenever a level starts,
  // the gauges the level's open pay zones and pads write every frame, and the rank and weapon
  // ladders, which reach their first icon on a fresh save.
  std::vector<std::string> names;
  for (auto it = prefs.begin(); it != prefs.end(); ++it) names.push_back(it.key());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "saved state is sorted by key";
  EXPECT_EQ(prefs["amountOfDollarsPerOneVehiclePrefs"], (nlohmann::json{{"type", "int"}, {"value", 35}}));
  for (const std::string& name : names)
    if (name != "a_level" && name != "b_fill" && name != "amountOfDollarsPerOneVehiclePrefs" && name != "RankIcon" &&
        name != "WeaponIcon") {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test: a name with FillImage further in gives npos and fails.
      EXPECT_EQ(name.rfind("FillImage", 0), 0u) << name;
    }
  EXPECT_EQ(prefs["RankIcon"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
  EXPECT_EQ(prefs["WeaponIcon"], (nlohmann::json{{"type", "int"}, {"value", 1}}));
  EXPECT_EQ(prefs["a_level"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(prefs["b_fill"], (nlohmann::json{{"type", "float"}, {"value", 0.25}}));
  ASSERT_TRUE(dump["analytics"].is_array());
  // Stops the test here when the list is empty, since taking back() of an empty array is
  // undefined.
  ASSERT_FALSE(dump["analytics"].empty());
  // Only the last event is checked, so others may come before it.
  const auto& start = dump["analytics"].back();
  EXPECT_EQ(start["event"], "level_start");
  EXPECT_EQ(start["parameters"], (nlohmann::json{{"level_number", 1}}));

  const auto& objects = dump["scene"]["objects"];
  // Points into dump, so dump must stay unchanged while this is in use.
  const nlohmann::json* leader = nullptr;
  for (const auto& o : objects)
    if (o["path"] == "Leader") leader = &o;
  ASSERT_NE(leader, nullptr) << "level 1 starts with the leader";
  EXPECT_EQ((*leader)["activeSelf"], true);
  EXPECT_EQ((*leader)["position"], (nlohmann::json{0.0, 0.0, 0.0}));

  // Compares the whole documents, so a difference in any dumped field fails, not just in those
  // checked above.
  EXPECT_EQ(dump, readJson(second)) << "the same run gives the same dump";
}

TEST(RunDump, AnUnwritableDumpFailsTheRun) {
  TempDir dir;
  // The directories no/such do not exist in the fresh temporary directory, so the dump file cannot
  // be opened. The run has to return a failure and name the file, not end quietly without a dump.
  CommandResult r = turfline("run --headless --frames 1" + dirFlag(dir) + " --dump '" + (dir / "no" / "such" / "d.json").string() + "'");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.out.find("d.json"), std::string::npos) << r.out;
}

}  // namespace
