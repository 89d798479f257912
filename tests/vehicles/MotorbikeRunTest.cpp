// A headless run of a level with the home area's bike set, from saved state with the army rank
// at 7: the leader buys pub 0 and the motorbike with gun money, mounts the bike at its spot,
// rides it, and leaves it in the dismount area at the home. The level's gun wallet runs in its
// development mode (a copy of the content), since no level hands out gun money at its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

namespace {

using testing_support::TempDir;

struct BikeRun {
  int level;
  const char* script;  // under content/input/
  double ridingAt;     // a moment on the bike, in the long leg away from its spot
  double riddenFrom;   // z where that leg starts
  double seconds;      // the whole run, ending in the dismount area
};

void PrintTo(const BikeRun& c, std::ostream* os) { *os << "level " << c.level << " with " << c.script; }

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The level's gun wallet starts with `guns` in its development mode.
void seedGunWallet(const std::filesystem::path& scene, int guns) {
  std::string text = read(scene);
  const size_t wallet = text.find("\"type\": \"GunMoneySystem\"");
  ASSERT_NE(wallet, std::string::npos) << scene;
  for (auto [from, to] : {std::pair<std::string, std::string>{"\"isGameDevMod\": false", "\"isGameDevMod\": true"},
                          {"\"currentMoneyAmount\": 0", "\"currentMoneyAmount\": " + std::to_string(guns)}}) {
    const size_t at = text.find(from, wallet);
    ASSERT_NE(at, std::string::npos) << from << " in " << scene;
    text.replace(at, from.size(), to);
  }
  std::ofstream(scene) << text;
}

const nlohmann::json* objectAt(const nlohmann::json& dump, const std::string& path) {
  for (const auto& o : dump["scene"]["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

class MotorbikeRun : public testing::TestWithParam<BikeRun> {};

TEST_P(MotorbikeRun, TheLeaderBuysMountsRidesAndDismountsTheBike) {
  const BikeRun& c = GetParam();
  TempDir dir;
  const auto content = dir / "content";
  std::filesystem::copy(TURFLINE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  char scene[32];
  std::snprintf(scene, sizeof scene, "scenes/Level%02d.json", c.level);
  seedGunWallet(content / scene, 300);  // pub 0 (100) and the bike (150)
  const std::string data = (dir / "data").string();
  const auto rank = testing_support::turfline("prefs set UpgradeCountTime int 7 --data-dir '" + data + "'");
  ASSERT_EQ(rank.code, 0) << rank.out;

  auto run = [&](double seconds) {
    const auto dump = dir / "dump.json";
    const auto r = testing_support::turfline("run --headless --level " + std::to_string(c.level) + " --seconds " +
                                             std::to_string(seconds) + " --content '" + content.string() +
                                             "' --data-dir '" + data + "' --input '" + TURFLINE_CONTENT_DIR +
                                             "/input/" + c.script + "' --dump '" + dump.string() + "'");
    EXPECT_EQ(r.code, 0) << r.out;
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
  };

  const nlohmann::json riding = run(c.ridingAt);
  const nlohmann::json* carried = objectAt(riding, "Leader/Bike");
  ASSERT_NE(carried, nullptr) << "the bike rides under the leader";
  EXPECT_TRUE((*carried)["activeSelf"].get<bool>());
  const nlohmann::json* leader = objectAt(riding, "Leader");
  ASSERT_NE(leader, nullptr);
  // A second of the leg at 12 a second; on foot it would be 8.5.
  EXPECT_LT((*leader)["position"][2].get<double>(), c.riddenFrom - 11.0);
  EXPECT_EQ(riding["prefs"]["CheckOpenedBike"]["value"], 1);

  const nlohmann::json end = run(c.seconds);
  EXPECT_EQ(objectAt(end, "Leader/Bike"), nullptr) << "left at the home";
  const nlohmann::json* parked = objectAt(end, "Bike");
  ASSERT_NE(parked, nullptr);
  EXPECT_TRUE((*parked)["activeSelf"].get<bool>());
  const nlohmann::json* spot = objectAt(end, "HomeArea/BikeSet/MountArea");
  ASSERT_NE(spot, nullptr);
  for (int axis : {0, 2}) EXPECT_NEAR((*parked)["position"][axis].get<double>(), (*spot)["position"][axis].get<double>(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, MotorbikeRun, testing::Values(BikeRun{2, "level02_bike.json", 18.5, -22.5, 24},
                                                          BikeRun{5, "level05_bike.json", 18.5, -22.5, 24}));

}  // namespace
