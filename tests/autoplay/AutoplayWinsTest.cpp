// The built-in player plays every level that can be won to its end, on the shipped content,
// through the real binary, with several seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

namespace {

using testing_support::TempDir;

// Levels with a win condition: base levels (the flag) and barracks levels (every barracks).
constexpr int kWinnableLevels[] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kSeeds[] = {1, 2, 3};

class AutoplayWins : public testing::TestWithParam<std::tuple<int, int>> {};

// Plays `level` to its end into the saved state under `dir`/data; the dump lands in `dir`/`dumpName`.
void expectWon(const TempDir& dir, int level, int seed, const std::string& dumpName) {
  const auto run = testing_support::turfline("run --headless --autoplay --level " + std::to_string(level) + " --seed " +
                                             std::to_string(seed) + " --seconds 900 --data-dir '" +
                                             (dir / "data").string() + "' --dump '" + (dir / dumpName).string() + "'");
  EXPECT_EQ(run.code, 0) << "level " << level << ":\n" << run.out;
  EXPECT_NE(run.out.find("turfline: won at game time "), std::string::npos) << run.out;
  nlohmann::json dump;
  std::ifstream(dir / dumpName) >> dump;
  EXPECT_EQ(dump["summary"]["gameState"], "LevelComplete") << "level " << level;
  EXPECT_EQ(dump["summary"]["buildIndex"], level);
}

TEST_P(AutoplayWins, TheLevelIsWonThroughTheStickAlone) {
  const auto [level, seed] = GetParam();
  TempDir dir;
  expectWon(dir, level, seed, "dump.json");
}

// A level played on the saved state that winning the level before it leaves, as a campaign goes.
class AutoplayWinsAfterThePreviousLevel : public testing::TestWithParam<std::tuple<int, int>> {};

int previousLevel(int level) { return level - 1; }

TEST_P(AutoplayWinsAfterThePreviousLevel, TheLevelIsWonOnTheSaveItInherits) {
  const auto [level, seed] = GetParam();
  TempDir dir;
  expectWon(dir, previousLevel(level), seed, "previous.json");
  expectWon(dir, level, seed, "dump.json");
}

// Levels 6 and 7 come back in the random replay after the last level: they are won on a save
// like the one the last level leaves (rank 16, the count pad at its end, 21 units, the weapon
// house bought, the top unit level).
class AutoplayWinsOnTheLastLevelsSave : public testing::TestWithParam<int> {};

TEST_P(AutoplayWinsOnTheLastLevelsSave, TheLevelIsWonWithTheArmyAtItsEnd) {
  TempDir dir;
  const std::pair<const char*, int> save[] = {{"UpgradeCountTime", 16}, {"UnitCount", 21},
                                              {"amountOfDollarsPerOneUnitPrefs", 475}, {"UpgradeCountOfUnits", 475},
                                              {"CheckOpenedWeapon", 1}, {"UnitLvl", 3}, {"RankIcon", 16},
                                              {"WeaponIcon", 3}, {"CurrentScene", 11}, {"TotalFinishedScenes", 11}};
  for (const auto& [key, value] : save) {
    const auto set = testing_support::turfline(std::string("prefs set ") + key + " int " + std::to_string(value) +
                                               " --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(set.code, 0) << key << ": " << set.out;
  }
  expectWon(dir, GetParam(), 1, "dump.json");
}

INSTANTIATE_TEST_SUITE_P(ReplayedLevels, AutoplayWinsOnTheLastLevelsSave, testing::Values(6, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayWins,
                         testing::Combine(testing::ValuesIn(kWinnableLevels), testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayWinsAfterThePreviousLevel,
                         testing::Combine(testing::Values(2, 3, 4, 5, 6, 7), testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
