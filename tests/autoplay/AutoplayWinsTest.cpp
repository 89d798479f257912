// The built-in player plays every level that can be won to its end, on the shipped content,
// through the real binary, with several seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

namespace {

using testing_support::TempDir;

// Levels with a win condition: base levels (the flag) and barracks levels (every barracks).
constexpr int kWinnableLevels[] = {1, 2, 5};
constexpr int kSeeds[] = {1, 2, 3};

class AutoplayWins : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayWins, TheLevelIsWonThroughTheStickAlone) {
  const auto [level, seed] = GetParam();
  TempDir dir;
  const auto run = testing_support::turfline("run --headless --autoplay --level " + std::to_string(level) + " --seed " +
                                             std::to_string(seed) + " --seconds 900 --data-dir '" +
                                             (dir / "data").string() + "' --dump '" + (dir / "dump.json").string() + "'");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("turfline: won at game time "), std::string::npos) << run.out;
  nlohmann::json dump;
  std::ifstream(dir / "dump.json") >> dump;
  EXPECT_EQ(dump["summary"]["gameState"], "LevelComplete");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayWins,
                         testing::Combine(testing::ValuesIn(kWinnableLevels), testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
