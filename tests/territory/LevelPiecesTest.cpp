// Each shipped level holds the pieces docs/levels.md lists for it: its bases in attack order with
// their income and guards (soldiers, machine gunners, tanks) and barrel, its barracks, its squads
// and their bandits, the flag of a base level or the barracks win of a barracks level, the loose
// guns and the home's vehicle pads it shows. A level script that drops or swaps a piece, or a
// base the army would never attack, fails here by the level's and the piece's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "economy/BarrelSystemActivator.h"
#include "economy/ExchangedGunLoot.h"
#include "enemies/EnemyAIController.h"
#include "enemies/EnemyManager.h"
#include "game/GameRegistration.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/AttackRootController.h"
#include "territory/BanditSpawnController.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/FlagConquer.h"
#include "territory/WinConditionController.h"
#include "territory/WinConditionsController.h"

namespace territory_test {
namespace {

using testing_support::kFrame;

struct BaseSpec {
  std::string name;
  int dollars;
  int soldiers, gunners, tanks;
  bool barrel;
  bool depot = false;  // conquered from the start, no guards, not attacked
};

struct LevelSpec {
  int level;
  bool barracksWin;  // won by the barracks, not by bases and the flag
  std::vector<BaseSpec> bases;  // in the order of the Bases root; guarded ones are attacked in it
  std::vector<std::string> barracks;
  std::vector<int> squadBandits;  // bandits of each squad at the start, in the order of Enemies
  int looseGuns;
  int vehiclePads;  // vehicle pads the home shows
};

void PrintTo(const LevelSpec& spec, std::ostream* os) { *os << "level " << spec.level; }

const LevelSpec kLevels[] = {
    {3, false,
     {{"B1_Checkpoint", 200, 3, 0, 0, false}, {"B2_DepotYard", 300, 3, 0, 1, true}},
     {"K1", "K2", "K3"}, {3}, 0, 1},
    {4, false,
     {{"B1_Bank", 300, 5, 0, 0, false}, {"B2_Motel", 200, 4, 0, 0, true}},
     {"K1", "K2"}, {5}, 0, 1},
    {5, true,
     {{"B0_SupplyDepot", 150, 0, 0, 0, false, true}, {"B1_PawnShop", 650, 4, 0, 0, false}},
     {"K1", "K2", "K3", "K4"}, {3, 3}, 0, 1},
    {6, false,
     {{"B1_Pier", 250, 3, 1, 0, true}, {"B2_Containers", 250, 4, 0, 1, false},
      {"B3_HarbourOffice", 300, 5, 0, 0, false}},
     {"K1", "K2", "K3"}, {5}, 5, 2},
    {7, false,
     {{"B1_Club", 250, 4, 0, 0, false}, {"B2_Casino", 300, 4, 1, 0, true}, {"B3_Tower", 350, 4, 0, 1, false}},
     {"K1", "K2", "K3"}, {3, 3}, 0, 2},
};

struct Guards {
  int soldiers = 0, gunners = 0, tanks = 0;
};

Guards guardsOf(const tl::GameObject* group) {
  Guards g;
  if (!group) return g;
  for (tl::GameObject* child : group->children()) {
    auto* ai = child->getComponent<enemies::EnemyAIController>();
    if (!ai) continue;
    if (ai->IsVehicle())
      ++g.tanks;
    else if (child->findChild("MachineGun"))
      ++g.gunners;
    else
      ++g.soldiers;
  }
  return g;
}

template <class T>
int activeCount(const tl::Scene& scene) {
  const auto all = scene.findObjectsOfType<T>();
  return static_cast<int>(std::count_if(all.begin(), all.end(),
                                        [](T* t) { return t->gameObject().activeInHierarchy(); }));
}

class LevelPieces : public testing::TestWithParam<LevelSpec> {};

TEST_P(LevelPieces, TheLevelHoldsThePiecesItsPlanLists) {
  const LevelSpec& spec = GetParam();
  tl::useInMemoryPrefs();
  tl::Engine engine;
  game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
  engine.loadScene(spec.level);
  engine.step(kFrame);
  const tl::Scene& scene = engine.scene();
  SCOPED_TRACE(scene.name());

  // The win: bases and a flag, or the barracks.
  const tl::GameObject* basesRoot = scene.findObject("Bases");
  const tl::GameObject* barracksRoot = scene.findObject("Barracks");
  ASSERT_NE(basesRoot, nullptr);
  ASSERT_NE(barracksRoot, nullptr);
  EXPECT_EQ(basesRoot->getComponent<territory::WinConditionController>() != nullptr, !spec.barracksWin);
  EXPECT_EQ(barracksRoot->getComponent<territory::WinConditionsController>() != nullptr, spec.barracksWin);
  EXPECT_EQ(scene.findObjectsOfType<territory::FlagConquer>().size(), spec.barracksWin ? 0u : 1u);

  // The bases, their guards and barrels, and the army's order of attack.
  const auto barrels = scene.findObjectsOfType<game::BarrelSystemActivator>();
  ASSERT_EQ(basesRoot->children().size(), spec.bases.size());
  std::vector<const territory::ConquerBaseContoller*> attacked;
  for (size_t i = 0; i < spec.bases.size(); ++i) {
    const BaseSpec& want = spec.bases[i];
    const tl::GameObject* object = basesRoot->children()[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(object->name(), want.name);
    auto* base = object->getComponent<territory::ConquerBaseContoller>();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->numberOfDollars, want.dollars);
    const Guards g = guardsOf(base->EnemyParent());
    EXPECT_EQ(g.soldiers, want.soldiers);
    EXPECT_EQ(g.gunners, want.gunners);
    EXPECT_EQ(g.tanks, want.tanks);
    if (want.depot) {
      EXPECT_TRUE(base->IsConquered());
    } else {
      EXPECT_FALSE(base->IsConquered());
      attacked.push_back(base);
    }
    const bool hasBarrel = std::any_of(barrels.begin(), barrels.end(), [&](game::BarrelSystemActivator* b) {
      return b->_conquerBaseContoller.tryGet() == base;
    });
    EXPECT_EQ(hasBarrel, want.barrel);
  }
  auto* attack = scene.findObjectOfType<player::AttackRootController>();
  ASSERT_NE(attack, nullptr);
  ASSERT_EQ(attack->enemyBases.size(), attacked.size()) << "the army attacks every guarded base";
  for (size_t i = 0; i < attacked.size(); ++i) EXPECT_EQ(attack->enemyBases[i].tryGet(), attacked[i]) << i;

  // The barracks, each linked to the gang. A barracks hands its enemy bandits to the squad whose
  // member took it; the barracks level names no squad at all, the base levels their one squad.
  ASSERT_EQ(barracksRoot->children().size(), spec.barracks.size());
  for (size_t i = 0; i < spec.barracks.size(); ++i) {
    const tl::GameObject* b = barracksRoot->children()[i];
    EXPECT_EQ(b->name(), spec.barracks[i]);
    auto* spawner = b->getComponent<territory::BanditSpawnController>();
    ASSERT_NE(spawner, nullptr) << spec.barracks[i];
    EXPECT_NE(spawner->_playerManager.tryGet(), nullptr) << spec.barracks[i];
    if (scene.name() == "Level05")
      EXPECT_EQ(spawner->enemyManager.tryGet(), nullptr) << spec.barracks[i];
    else
      EXPECT_NE(spawner->enemyManager.tryGet(), nullptr) << spec.barracks[i];
  }

  // The squads and their bandits.
  std::vector<int> bandits;
  for (auto* squad : scene.findObjectsOfType<enemies::EnemyManager>())
    bandits.push_back(static_cast<int>(squad->members().size()));
  EXPECT_EQ(bandits, spec.squadBandits);

  EXPECT_EQ(activeCount<game::ExchangedGunLoot>(scene), spec.looseGuns);
  EXPECT_EQ(activeCount<army::VehicleCountUpgradeSystem>(scene), spec.vehiclePads);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPieces, testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace territory_test
