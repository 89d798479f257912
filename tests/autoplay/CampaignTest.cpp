// The campaign as a player goes through it: levels 1 to 5 won one after the other on one save by
// the built-in player, which goes on from each through the level-complete screen.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RunBinary.h"
#include "TempDir.h"
#include "army/UnitSpawnController.h"
#include "economy/LevelWallets.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "persistence/Keys.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "ui/UIManager.h"

namespace {

using testing_support::TempDir;

// A saved integer as `turfline prefs get` reads it back; none when the key is not saved.
std::optional<int> savedInt(const TempDir& dir, const std::string& key) {
  const auto r = testing_support::turfline("prefs get " + key + " --data-dir '" + (dir / "data").string() + "'");
  if (r.code != 0) return std::nullopt;
  std::istringstream in(r.out);
  std::string type;
  int value = 0;
  in >> type >> value;
  EXPECT_EQ(type, "int") << key << ": " << r.out;
  return value;
}

TEST(Campaign, LevelsOneToFiveInARowLeaveTheRankTheWeaponHouseAndTheProgress) {
  struct Stage {
    int level;
    int minRank, maxRank;  // "UpgradeCountTime" after the level
    int currentScene;      // where the next start of the game goes
    bool weaponHouse;      // bought by then
  };
  // Levels 1 to 4 end at their caps (twice the build index); level 5 is won with ranks to spare.
  const Stage stages[] = {{1, 2, 2, 2, false}, {2, 4, 4, 3, true}, {3, 6, 6, 4, true}, {4, 8, 8, 5, true},
                          {5, 9, 10, 6, true}};
  TempDir dir;
  int won = 0;
  for (const Stage& st : stages) {
    SCOPED_TRACE("level " + std::to_string(st.level));
    const auto run = testing_support::turfline("run --headless --autoplay --level " + std::to_string(st.level) +
                                               " --seed 1 --seconds 900 --data-dir '" + (dir / "data").string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    ++won;
    const int rank = savedInt(dir, "UpgradeCountTime").value_or(0);
    EXPECT_GE(rank, st.minRank);
    EXPECT_LE(rank, st.maxRank);
    EXPECT_EQ(savedInt(dir, "CurrentScene"), st.currentScene) << "the level-complete screen took it on";
    EXPECT_EQ(savedInt(dir, "TotalFinishedScenes"), 1 + won);
    EXPECT_EQ(savedInt(dir, "CheckOpenedWeapon").value_or(0), st.weaponHouse ? 1 : 0);
    EXPECT_LE(savedInt(dir, "PlayerCountGunsInChest").value_or(0), 20);
    EXPECT_EQ(savedInt(dir, "UnitCount"), 5 + rank) << "one squad position for every count upgrade";
  }
}

// Lines of the printout that start with `prefix`.
std::vector<std::string> linesStartingWith(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

// With no --level the built-in player starts at the boot scene, taps the start menu away and
// goes on from level to level through the level-complete screens, one printed line per level.
TEST(Campaign, FromTheBootSceneTheBuiltInPlayerWinsLevelAfterLevelAndSaysWhatEachTook) {
  TempDir dir;
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  const auto run = testing_support::turfline("run --headless --autoplay --levels 2 --seconds 300" + data);
  ASSERT_EQ(run.code, 0) << run.out;
  const auto levels = linesStartingWith(run.out, "turfline: level ");
  ASSERT_EQ(levels.size(), 2u) << run.out;
  EXPECT_EQ(levels[0].rfind("turfline: level 1 Level01 won in ", 0), 0u) << levels[0];
  EXPECT_EQ(levels[1].rfind("turfline: level 2 Level02 won in ", 0), 0u) << levels[1];
  // The menu shows at the first level of the game only; every level is left through its NEXT.
  EXPECT_NE(levels[0].find("; tap to start 1, "), std::string::npos) << levels[0];
  EXPECT_EQ(levels[1].find("tap to start"), std::string::npos) << levels[1];
  for (const std::string& line : levels) {
    EXPECT_NE(line.find("go on to the next level 1"), std::string::npos) << line;
    EXPECT_NE(line.find("upgrade the squad "), std::string::npos) << line;
  }
  EXPECT_EQ(savedInt(dir, "CurrentScene"), 3) << "the run ends on level 2's NEXT, before level 3 loads";
  EXPECT_EQ(savedInt(dir, "TotalFinishedScenes"), 3);
  EXPECT_EQ(savedInt(dir, "UpgradeCountTime"), 4) << "level 2's cap";

  // On the same save the next campaign starts where the last one left off; one level run out of
  // time ends it (exit 4), and a level that is not reached gets no line.
  const auto short_ = testing_support::turfline("run --headless --autoplay --levels 3 --seconds 10" + data);
  EXPECT_EQ(short_.code, 4) << short_.out;
  const auto cut = linesStartingWith(short_.out, "turfline: level ");
  ASSERT_EQ(cut.size(), 1u) << short_.out;
  EXPECT_EQ(cut[0].rfind("turfline: level 3 Level03 time-out in ", 0), 0u) << cut[0];
  EXPECT_NE(short_.out.find("turfline: time-out at game time "), std::string::npos) << short_.out;
  EXPECT_EQ(savedInt(dir, "CurrentScene"), 3);
}

TEST(Campaign, LevelsIsRefusedOutsideACampaign) {
  for (const char* args : {"--levels 2", "--autoplay --level 1 --levels 2", "--autoplay --levels 0"}) {
    SCOPED_TRACE(args);
    TempDir dir;
    const auto r = testing_support::turfline(std::string("run --headless ") + args + " --data-dir '" +
                                             (dir / "data").string() + "'");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("--levels"), std::string::npos) << r.out;
  }
}

// What a level inherits from the one before: the army's rank, size and next price, and the
// weapon house, but not the money; both wallets start every level at 0 whatever was left.
TEST(Campaign, ALevelStartsFromTheSavedArmyAndWeaponHouseWithEmptyWallets) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine);
  game::savedState().set(keys::PlayerCountMoney, 700);
  game::savedState().set(keys::PlayerCountGunMoney, 40);
  game::savedState().set(keys::UpgradeCountTime, 4);
  game::savedState().set(keys::UnitCount, 9);
  game::savedState().set(keys::AmountOfDollarsPerOneUnit, 200);
  game::savedState().set(keys::UpgradeCountOfUnits, 200);
  game::savedState().set(keys::CheckOpenedWeapon, 1);
  engine.loadScene(3);
  engine.run(2);  // the weapon house settles its look a frame after its start
  tl::Scene& scene = engine.scene();
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 0);
  auto* army = scene.findObject("HomeArea")->getComponent<army::UnitSpawnController>();
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->UpgradeCountTime(), 4);
  EXPECT_EQ(army->CountOfUnits(), 9);
  EXPECT_EQ(army->RequiredMoneyForUnitCountUpgrade(), 200);
  std::vector<facilities::WeaponHouseUnlockController*> houses;
  scene.visit([&](tl::GameObject& o) {
    for (auto* h : o.getComponents<facilities::WeaponHouseUnlockController>()) houses.push_back(h);
  }, /*includeInactive=*/true);
  ASSERT_EQ(houses.size(), 1u);
  EXPECT_EQ(houses[0]->Opened(), 1);
  EXPECT_FALSE(houses[0]->gameObject().activeSelf()) << "bought in an earlier level: no zone to pay into";
  game::UIManager::resetStatics();
}

}  // namespace

// The whole game from a fresh save, as CI plays it once on the optimised build: levels 1 to 10 in
// order, then ten levels picked at random from 5 on, every one won, and over the run the built-in
// player uses every facility the levels offer at least once (the "used:" part of the lines).
TEST(Campaign, TheWholeGameAndTenRandomReplaysAreWonUsingEveryFacility) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "twenty levels take too long under the sanitizers; the levels one by one run there";
#endif
  TempDir dir;
  const auto run = testing_support::turfline("run --headless --autoplay --levels 20 --seed 1 --data-dir '" +
                                             (dir / "data").string() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  const auto levels = linesStartingWith(run.out, "turfline: level ");
  ASSERT_EQ(levels.size(), 20u) << run.out;
  std::string used;
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i]);
    std::istringstream words(levels[i].substr(std::string("turfline: level ").size()));
    int level = 0;
    std::string scene, outcome;
    words >> level >> scene >> outcome;
    EXPECT_EQ(outcome, "won");
    if (i < 10) EXPECT_EQ(level, static_cast<int>(i) + 1) << "the campaign goes in order";
    else EXPECT_TRUE(level >= 5 && level <= 10) << "the replays are picked from level 5 on";
    const size_t at = levels[i].find("; used: ");
    if (at != std::string::npos) used += levels[i].substr(at) + ",";
  }
  for (const char* facility : {"rocket strike", "sniper post", "car", "motorbike", "reforger", "exchanger",
                               "unit level upgrade", "vehicle upgrade", "buy a facility", "army attack"})
    EXPECT_NE(used.find(std::string(" ") + facility + " "), std::string::npos) << facility << " was never used: " << used;
  EXPECT_EQ(savedInt(dir, "CurrentScene"), 11) << "past the last level the save stays at the end of the list";
  EXPECT_EQ(savedInt(dir, "TotalFinishedScenes"), 21);
}
