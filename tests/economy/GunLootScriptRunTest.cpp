// Level 1's loot script through the binary, as the README runs it: pub 0 bought with the starter
// cache's guns, the army's attack, then the leader gathers every gun the fight and the outpost's
// barrel left.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunBinary.h"
#include "TempDir.h"

namespace {

TEST(GunLootScriptRun, LevelOnesLootScriptLeavesNoGunLyingAndEndsWithTheGunMoneyTheReadmeQuotes) {
  testing_support::TempDir dir;
  const auto dump = dir / "dump.json";
  const auto run = testing_support::turfline("run --headless --level 1 --seconds 54 --data-dir '" +
                                             (dir / "data").string() + "' --input '" + TURFLINE_CONTENT_DIR +
                                             "/input/level01_loot.json' --dump '" + dump.string() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  std::ifstream in(dump);
  const nlohmann::json d = nlohmann::json::parse(in);

  bool barrelShown = false;
  for (const auto& o : d["scene"]["objects"]) {
    const std::string path = o["path"];
    // A dropped or burst gun leaves its holder and lies at the root of the level until it is taken.
    EXPECT_FALSE(path == "GunLoot" || path == "BarrelGun") << path << " still lies at " << o["position"].dump();
    if (path == "B1_Barrel/BarrelGroup") barrelShown = o["activeInHierarchy"];
  }
  EXPECT_TRUE(barrelShown) << "the outpost fell and released its barrel";
  // 50 left of the cache's 150 after pub 0, one fallen unit's gun (15) and the barrel's six (90).
  EXPECT_EQ(d["prefs"]["PlayerCountGunMoney"]["value"], 155);
}

}  // namespace
