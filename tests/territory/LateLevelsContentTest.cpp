// Levels 8, 9 and 10 hold the pieces docs/levels.md records for them: the kind of level (the
// barracks' win condition, or the bases' with a flag), the barracks and which squad each feeds,
// the squads and their respawn time, the bases in attack order with their money and guards, the
// depot and the headquarters' rebuild where the level has them, the vehicle pads shown (and, in
// level 10, only the first vehicle's price label) and the starter cache.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BarracksFixture.h"
#include "army/UnitSpawnController.h"
#include "army/VehicleButtonsManager.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "economy/TriggerDollarHandler.h"
#include "enemies/EnemyAIController.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySquadController.h"
#include "facilities/BaseUnlockController.h"
#include "platform/prefs/PrefsStore.h"
#include "player/AttackRootController.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/FlagConquer.h"
#include "territory/WinConditionController.h"
#include "territory/WinConditionsController.h"

namespace territory_test {
namespace {

struct BaseRecord {
  std::string name;
  int dollars;
  int soldiers, gunners, tanks;  // a depot has none and starts conquered
};

struct BarracksRecord {
  std::string name;
  std::string squad;  // the squad its enemy bandits join
};

struct LevelRecord {
  int index;
  std::string scene;
  bool barracksLevel;  // won by the barracks; otherwise by the bases and the flag
  std::vector<BarracksRecord> barracks;
  std::vector<std::string> squads;
  float respawn;
  std::vector<BaseRecord> bases;  // the Bases root's children in order
  bool headquarters;
  int vehiclePads;
};

// As docs/levels.md records them.
const std::vector<LevelRecord>& levels() {
  static const std::vector<LevelRecord> table = {
      {8, "Level08", true,
       {{"K1", "S1"}, {"K2", "S2"}, {"K3", "S1"}, {"K4", "S2"}, {"K5", "S3"}},
       {"S1", "S2", "S3"}, 15,
       {{"B1_Garage", 400, 4, 0, 0}, {"B2_Arsenal", 600, 4, 0, 1}},
       false, 2},
      {9, "Level09", false,
       {{"K1", "S1"}, {"K2", "S2"}, {"K3", "S1"}, {"K4", "S2"}},
       {"S1", "S2"}, 20,
       {{"B0_Depot", 150, 0, 0, 0}, {"B1_WestPost", 200, 3, 0, 0}, {"B2_EastPost", 250, 3, 0, 0},
        {"B3_NorthEastPost", 300, 3, 0, 0}, {"B4_Fortress", 400, 4, 2, 2}},
       true, 3},
      {10, "Level10", false,
       {{"K1", "S1"}, {"K2", "S2"}, {"K3", "S1"}, {"K4", "S3"}, {"K5", "S2"}},
       {"S1", "S2", "S3"}, 20,
       {{"B1_Nightclub", 300, 3, 1, 0}, {"B2_Casino", 350, 3, 0, 1}, {"B3_Bank", 400, 3, 1, 0},
        {"B4_Mansion", 500, 4, 0, 1}},
       false, 3},
  };
  return table;
}

void PrintTo(const LevelRecord& want, std::ostream* os) { *os << want.scene; }

bool isDepot(const BaseRecord& b) { return b.soldiers + b.gunners + b.tanks == 0; }

class LateLevelsContent : public testing::TestWithParam<LevelRecord> {};

TEST_P(LateLevelsContent, TheLevelHoldsThePiecesItsRecordLists) {
  const LevelRecord& want = GetParam();
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine, player_test::kContent);
  engine.loadScene(want.index);
  engine.run(2);  // the vehicle pads list themselves a frame after their start
  const tl::Scene& scene = engine.scene();
  EXPECT_EQ(scene.name(), want.scene);

  // The kind of level.
  const tl::GameObject* barracksRoot = scene.findObject("Barracks");
  const tl::GameObject* basesRoot = scene.findObject("Bases");
  ASSERT_NE(barracksRoot, nullptr);
  ASSERT_NE(basesRoot, nullptr);
  EXPECT_EQ(barracksRoot->getComponent<territory::WinConditionsController>() != nullptr, want.barracksLevel);
  EXPECT_EQ(basesRoot->getComponent<territory::WinConditionController>() != nullptr, !want.barracksLevel);
  EXPECT_EQ(scene.findObjectsOfType<territory::FlagConquer>().size(), want.barracksLevel ? 0u : 1u)
      << "a flag in base levels only";

  // The barracks, each linked to the gang and to its squad.
  ASSERT_EQ(barracksRoot->children().size(), want.barracks.size());
  for (size_t i = 0; i < want.barracks.size(); ++i) {
    const tl::GameObject* k = barracksRoot->children()[i];
    EXPECT_EQ(k->name(), want.barracks[i].name);
    auto* spawner = k->getComponent<territory::BanditSpawnController>();
    ASSERT_NE(spawner, nullptr) << k->name();
    EXPECT_NE(spawner->_playerManager.tryGet(), nullptr) << k->name();
    ASSERT_NE(spawner->enemyManager.tryGet(), nullptr) << k->name();
    EXPECT_EQ(spawner->enemyManager->gameObject().name(), want.barracks[i].squad) << k->name();
  }

  // The squads, under the Enemies root the gang looks for its enemies in.
  const tl::GameObject* enemies = scene.findObject("Enemies");
  ASSERT_NE(enemies, nullptr);
  std::vector<std::string> squads;
  for (auto* s : scene.findObjectsOfType<enemies::EnemySquadController>()) {
    squads.push_back(s->gameObject().name());
    EXPECT_EQ(s->gameObject().parent(), enemies) << s->gameObject().name();
    auto* roster = s->gameObject().getComponent<enemies::EnemyManager>();
    ASSERT_NE(roster, nullptr);
    EXPECT_FLOAT_EQ(roster->respawnTime, want.respawn) << s->gameObject().name();
  }
  EXPECT_EQ(squads, want.squads);

  // The bases in order, their money and guards; the guarded ones are the army's attack order.
  ASSERT_EQ(basesRoot->children().size(), want.bases.size());
  std::vector<const territory::ConquerBaseContoller*> guarded;
  for (size_t i = 0; i < want.bases.size(); ++i) {
    const BaseRecord& b = want.bases[i];
    const tl::GameObject* base = basesRoot->children()[i];
    EXPECT_EQ(base->name(), b.name);
    auto* conquer = base->getComponent<territory::ConquerBaseContoller>();
    ASSERT_NE(conquer, nullptr) << b.name;
    EXPECT_EQ(conquer->numberOfDollars, b.dollars) << b.name;
    const tl::GameObject* group = conquer->EnemyParent();
    ASSERT_NE(group, nullptr) << b.name << ": a depot too has an (empty) guard group";
    if (isDepot(b)) {
      EXPECT_TRUE(group->children().empty()) << b.name;
      continue;
    }
    guarded.push_back(conquer);
    EXPECT_EQ(group->parent()->parent(), enemies) << b.name << ": its guard post stands under Enemies";
    int soldiers = 0, gunners = 0, tanks = 0;
    for (const tl::GameObject* g : group->children()) {
      auto* ai = g->getComponent<enemies::EnemyAIController>();
      ASSERT_NE(ai, nullptr) << b.name << "/" << g->name() << ": a guard group holds guards only";
      if (ai->IsVehicle()) ++tanks;
      else if (ai->timeBetweenAttacks < 0.5f) ++gunners;
      else ++soldiers;
    }
    EXPECT_EQ(soldiers, b.soldiers) << b.name;
    EXPECT_EQ(gunners, b.gunners) << b.name;
    EXPECT_EQ(tanks, b.tanks) << b.name;
  }
  auto* order = scene.findObject("HomeArea")->getComponent<player::AttackRootController>();
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(order->enemyBases.size(), guarded.size());
  for (size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(order->enemyBases[i].tryGet(), guarded[i]) << i;

  // The home: the headquarters' rebuild, the vehicle pads shown, the starter cache.
  EXPECT_EQ(scene.findObjectsOfType<facilities::BaseUnlockController>().size(), want.headquarters ? 1u : 0u);
  auto pads = scene.findObjectsOfType<army::VehicleButtonsManager>();
  ASSERT_EQ(pads.size(), 1u);
  int shown = 0;
  for (const tl::GameObject* pad : pads[0]->gameObject().children())
    if (pad->activeSelf() && pad->getComponent<army::VehicleCountUpgradeSystem>()) ++shown;
  EXPECT_EQ(shown, want.vehiclePads);
  EXPECT_EQ(scene.findObjectsOfType<game::TriggerDollarHandler>().size(), 1u) << "the starter cache";
  // From build index 10 on only the price label of the vehicle count the army has shows (one
  // vehicle at the start of every level); before it the labels stay as the pads have them. The
  // army takes its labels at its start, which the headquarters' rebuild holds back until bought.
  auto* army = scene.findObject("HomeArea")->getComponent<army::UnitSpawnController>();
  ASSERT_NE(army, nullptr);
  if (want.headquarters) return;
  ASSERT_EQ(army->requiredMoneyTextVehs.size(), 3u) << "one label a vehicle pad";
  for (size_t i = 0; i < army->requiredMoneyTextVehs.size(); ++i) {
    ASSERT_NE(army->requiredMoneyTextVehs[i].tryGet(), nullptr) << i;
    EXPECT_EQ(army->requiredMoneyTextVehs[i]->gameObject().activeSelf(), want.index <= 9 || i == 0) << "label " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LateLevelsContent, testing::ValuesIn(levels()),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
}  // namespace territory_test
