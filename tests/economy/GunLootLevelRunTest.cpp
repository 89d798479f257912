// The guns of levels 1 and 2 through the real frame loop: army units fall at the outpost and drop
// their guns, the conquered outpost releases its barrel, and the leader collects all of it into
// gun money; level 2's exchanger turns money into stacked guns.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "economy/BarrelRotator.h"
#include "economy/BarrelGunDrop.h"
#include "economy/GunBackPackController.h"
#include "economy/GunLootController.h"
#include "economy/LevelWallets.h"
#include "economy/LootExchangeController.h"
#include "economy/LootGates.h"
#include "economy/ValuteChanger.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/EnemyHealth.h"
#include "territory/ConquerBaseContoller.h"

namespace economy_test {
namespace {

using testing_support::kFrame;
const std::string kContent = TURFLINE_CONTENT_DIR;

int lyingGuns(tl::Scene& scene) {
  int n = 0;
  for (auto* g : scene.findObjectsOfType<game::GunLootController>()) n += g->isLootable;
  for (auto* g : scene.findObjectsOfType<game::BarrelGunDrop>()) n += g->isLootable;
  return n;
}

// Walks the leader onto every gun of type T lying in the level, one after the other. The guns are
// looked up again after each walk: a taken gun, and any other the leader passed close to, is gone.
template <class T>
void collect(tl::Engine& engine, tl::GameObject& leader) {
  for (int walks = 0; walks < 100; ++walks) {
    T* lying = nullptr;
    for (auto* g : engine.scene().findObjectsOfType<T>())
      if (g->isLootable) {
        lying = g;
        break;
      }
    if (!lying) return;
    const tl::Vec3 at = lying->gameObject().position();
    leader.setPosition(tl::Vec3(at.x, 0, at.z));
    engine.run(20);
  }
  ADD_FAILURE() << "guns still lying after 100 walks";
}

TEST(GunLootLevelRun, FallenUnitsGunsAndTheOutpostsBarrelEndUpAsGunMoney) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(kContent + "/input/level01_attack.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  auto* base = scene.findObject("Bases/B1_Outpost")->getComponent<territory::ConquerBaseContoller>();
  tl::GameObject* barrelGroup = scene.findObject("B1_Barrel")->findChild("BarrelGroup");
  ASSERT_NE(barrelGroup, nullptr);
  EXPECT_FALSE(barrelGroup->activeSelf());
  tl::GameObject* leader = scene.findWithTag("PlayerLeader");

  engine.run(static_cast<int>(40.9f / kFrame));
  ASSERT_TRUE(base->IsConquered()) << "the army took the outpost";
  EXPECT_TRUE(barrelGroup->activeSelf()) << "the conquered outpost released its barrel";
  const int dropped = lyingGuns(scene);
  EXPECT_GE(dropped, 1) << "units fell in the attack and their guns lie where they landed";
  // What the starter cache left after pub 0's purchase; the leader stayed at home, far from the fight.
  const int atHome = game::GunMoneySystem::CountOfGunMoney();

  collect<game::GunLootController>(engine, *leader);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), atHome + dropped * 15);

  // Onto the payment point, which the barrel's trigger covers: it rolls at the leader and bursts.
  tl::GameObject* payPoint = base->paymentPoint.tryGet();
  ASSERT_NE(payPoint, nullptr);
  leader->setPosition(payPoint->position());
  engine.run(static_cast<int>(4.5f / kFrame));
  auto* barrel = scene.findObject("B1_Barrel/BarrelGroup/Barrel")->getComponent<game::BarrelRotator>();
  EXPECT_TRUE(barrel->burst()) << "the barrel rolled at the leader and burst";
  // The guns land where their random hops took them: those within 3 units of the leader flew to it
  // at once, the others wait for its touch.
  engine.run(static_cast<int>(2.0f / kFrame));
  int waiting = 0;
  for (auto* g : scene.findObjectsOfType<game::BarrelGunDrop>()) {
    ASSERT_TRUE(g->isLootable) << "landed";
    const tl::Vec3 d = g->gameObject().position() - leader->position();
    EXPECT_GT(glm::length(tl::Vec2(d.x, d.z)), 3.0f) << "a gun this close would have flown";
    ++waiting;
  }
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), atHome + (dropped + barrel->numberOfGuns - waiting) * 15);
  collect<game::BarrelGunDrop>(engine, *leader);
  engine.run(10);
  EXPECT_EQ(scene.findObjectsOfType<game::BarrelGunDrop>().size(), 0u);
  EXPECT_EQ(lyingGuns(scene), 0);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), atHome + (dropped + barrel->numberOfGuns) * 15);
  auto* back = leader->getComponentInChildren<game::GunBackPackController>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->shownGuns(), 10) << "the backpack shows its full stack";
}

TEST(GunLootLevelRun, LevelTwosExchangerTurnsMoneyIntoStackedGunsThatTheLeaderCollects) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  game::savedState().set(keys::UpgradeCountTime, 4);
  engine.loadScene(2);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject* exchanger = scene.findObject("Exchanger");
  ASSERT_NE(exchanger, nullptr);
  tl::GameObject* zone = exchanger->findChild("ExchangerZone");
  engine.run(5);
  EXPECT_FALSE(zone->activeSelf()) << "no pub bought yet";
  game::loot_gates::setPubBoughtInThisLoad(true);
  engine.run(2);
  ASSERT_TRUE(zone->activeSelf());

  game::MoneyManager::SetCountOfMoney(95);
  tl::GameObject* leader = scene.findWithTag("PlayerLeader");
  leader->setPosition(zone->position());
  tl::Input::of(engine).pointerDown({540, 900});
  engine.run(3);
  tl::Input::of(engine).pointerUp();
  engine.run(static_cast<int>(1.0f / kFrame));
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0);
  tl::GameObject* stack = zone->findChild("Stack");
  EXPECT_EQ(stack->childCount(), 10);

  leader->setPosition(stack->position() + tl::Vec3(0, 0, -1));
  engine.run(30);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 10 * stack->getComponent<game::LootExchangeController>()->paymentNumber);
  EXPECT_EQ(stack->childCount(), 0);
}

// The home area's chest and exchanger, opened by a pub bought through its pay zone: the chest from
// build index 3, the exchanger from rank 4, neither before the purchase.
TEST(GunLootLevelRun, TheHomesChestAndExchangerOpenWithAPubBoughtInItsPayZone) {
  const struct {
    int level, rank;
    bool chest, exchanger;
  } cases[] = {{2, 4, false, true}, {3, 4, true, true}, {5, 3, true, false}, {5, 4, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", rank " << c.rank);
    tl::useInMemoryPrefs();
    tl::Engine engine;
    game::setUpEngine(engine, kContent);
    game::savedState().set(keys::UpgradeCountTime, c.rank);
    game::savedState().set(keys::PlayerCountGunsInChest, 0);
    engine.loadScene(c.level);
    engine.step(kFrame);
    tl::Scene& scene = engine.scene();
    tl::GameObject* chest = scene.findObject("HomeArea/Chest");
    tl::GameObject* exchanger = scene.findObject("HomeArea/Exchanger");
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(exchanger, nullptr);
    tl::GameObject* chestModel = chest->findChild("ChestModel");
    tl::GameObject* exchangerZone = exchanger->findChild("ExchangerZone");
    engine.run(5);
    EXPECT_FALSE(chestModel->activeSelf()) << "no pub bought yet";
    EXPECT_FALSE(exchangerZone->activeSelf()) << "no pub bought yet";

    game::GunMoneySystem::SetCountOfGunMoney(150);
    tl::GameObject* leader = scene.findWithTag("PlayerLeader");
    leader->setPosition(scene.findObject("HomeArea/Pubs/PubZone_0/Zone")->position());
    tl::Input::of(engine).pointerDown({540, 900});
    engine.run(3);
    tl::Input::of(engine).pointerUp();
    engine.run(static_cast<int>(5.0f / kFrame));
    ASSERT_TRUE(game::loot_gates::pubBoughtInThisLoad()) << "pub 0 was bought";
    EXPECT_EQ(chestModel->activeSelf(), c.chest);
    EXPECT_EQ(exchangerZone->activeSelf(), c.exchanger);
  }
}

// Level 3's depot yard releases its barrel once its guards are down: the barrel rolls at the leader
// on the yard's payment point and bursts into guns that end up as gun money.
TEST(GunLootLevelRun, LevelThreesDepotYardReleasesItsBarrelWhenConquered) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  engine.loadScene(3);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  auto* yard = scene.findObject("Bases/B2_DepotYard")->getComponent<territory::ConquerBaseContoller>();
  tl::GameObject* barrelSet = scene.findObject("B2_Barrel");
  ASSERT_TRUE(yard && barrelSet);
  tl::GameObject* barrelGroup = barrelSet->findChild("BarrelGroup");
  ASSERT_NE(barrelGroup, nullptr);
  engine.run(60);
  EXPECT_FALSE(barrelGroup->activeSelf()) << "hidden while the yard holds out";

  for (auto* guard : scene.findObject("Enemies/GuardPost_B2/Guards")->getComponentsInChildren<player::EnemyHealth>())
    guard->TakeDamage(100000);
  for (int frames = 0; !yard->IsConquered() && frames < 10 * 60; ++frames) engine.step(kFrame);
  ASSERT_TRUE(yard->IsConquered());
  engine.step(kFrame);
  EXPECT_TRUE(barrelGroup->activeSelf());
  EXPECT_FALSE(scene.findObject("Bases/B1_Checkpoint")->getComponent<territory::ConquerBaseContoller>()->IsConquered())
      << "the yard's barrel alone: the checkpoint still stands";

  tl::GameObject* leader = scene.findWithTag("PlayerLeader");
  tl::GameObject* payPoint = yard->paymentPoint.tryGet();
  ASSERT_NE(payPoint, nullptr);
  const int before = game::GunMoneySystem::CountOfGunMoney();
  leader->setPosition(payPoint->position());
  engine.run(static_cast<int>(6.5f / kFrame));
  auto* barrel = scene.findObject("B2_Barrel/BarrelGroup/Barrel")->getComponent<game::BarrelRotator>();
  ASSERT_TRUE(barrel->burst()) << "the barrel rolled at the leader and burst";
  collect<game::BarrelGunDrop>(engine, *leader);
  engine.run(10);
  EXPECT_EQ(scene.findObjectsOfType<game::BarrelGunDrop>().size(), 0u);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), before + barrel->numberOfGuns * 15);
}

}  // namespace
}  // namespace economy_test
