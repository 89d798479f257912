// The built-in player plays every level that can be won to its end, on the shipped content,
// through the real binary, with several seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "EndOfCampaignSave.h"
#include "RunBinary.h"
#include "TempDir.h"

namespace {

using testing_support::TempDir;

// Levels with a win condition: base levels (the flag) and barracks levels (every barracks).
constexpr int kWinnableLevels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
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

// A level played on a save like the one the end of the campaign leaves (EndOfCampaignSave.h).
class AutoplayWinsAtTheTopRank : public testing::TestWithParam<std::tuple<int, int>> {};

void saveTheEndOfTheCampaign(const TempDir& dir) {
  for (const auto& [key, value] : testing_support::endOfCampaignSave()) {
    const auto r = testing_support::turfline("prefs set " + key + " int " + std::to_string(value) + " --data-dir '" +
                                             (dir / "data").string() + "'");
    ASSERT_EQ(r.code, 0) << key << ": " << r.out;
  }
}

TEST_P(AutoplayWinsAtTheTopRank, TheLevelIsWonOnTheSaveTheCampaignEndsWith) {
  const auto [level, seed] = GetParam();
  TempDir dir;
  saveTheEndOfTheCampaign(dir);
  if (HasFatalFailure()) return;
  expectWon(dir, level, seed, "dump.json");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayWins,
                         testing::Combine(testing::ValuesIn(kWinnableLevels), testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayWinsAtTheTopRank,
                         testing::Combine(testing::Values(6, 7, 8, 9, 10), testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayWinsAfterThePreviousLevel,
                         testing::Combine(testing::Values(2, 3, 4, 5, 6, 7, 8, 9, 10), testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
