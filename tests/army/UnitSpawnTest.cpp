// The army spawner: the fresh start, units walking out of the pubs, the three upgrades paid step
// by step, their pop-up hooks, the rank cap, the top of the price table, the squad rebuilt for a
// new unit level, the vehicle pad, and an attack order stopping it all.
#include <gtest/gtest.h>

#include <set>

#include "SpawnFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"

namespace army_test {
namespace {

using army::UnitSpawnController;

// Plays the part of a pay zone: the gauge, particles and trigger that the upgrade calls take as
// arguments. Tests start and stop payment by calling the upgrade systems directly, so no player
// has to walk onto it.
struct Pad {
  tl::GameObject* object = nullptr;
  tl::Image* gauge = nullptr;
  tl::ParticleEffect* particles = nullptr;
  tl::Collider* trigger = nullptr;
  explicit Pad(tl::Scene& s) {
    object = &s.createObject("Pad");
    gauge = &object->addComponent<tl::Image>();
    // Starts empty, so a later reading shows only what the payment run filled in.
    gauge->setFillAmount(0);
    particles = &object->addComponent<tl::ParticleEffect>();
    trigger = &object->addComponent<tl::Collider>();
    trigger->isTrigger = true;
  }
};

TEST(UnitSpawn, AFreshSaveStartsWithFivePositionsPrice100LevelZeroAndNoVehicle) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 1);
  EXPECT_EQ(s.spawner->CountOfUnits(), 5);
  EXPECT_EQ(s.activePositions(), 5);
  EXPECT_EQ(s.spawner->ActiveSquadPoses().size(), 5u);
  EXPECT_TRUE(s.position(4)->activeSelf());
  EXPECT_FALSE(s.position(5)->activeSelf());
  EXPECT_EQ(s.spawner->AmountOfDollarsPerOneUnit(), 100);
  EXPECT_EQ(s.spawner->RequiredMoneyForUnitCountUpgrade(), 100);
  EXPECT_EQ(s.countPrice->text, "100");
  EXPECT_EQ(s.spawner->UpgradeUnitLvl(), 0);
  EXPECT_EQ(s.spawner->RequiredMoneyForUpgrade(), 100);
  EXPECT_EQ(s.levelPrice->text, "100");
  // This counts vehicle positions, not vehicles: it is 1 here while no vehicle stands in the
  // squad.
  EXPECT_EQ(s.spawner->CountOfVehicles(), 1);
  EXPECT_TRUE(s.vehiclePosition(0)->activeSelf());
  EXPECT_FALSE(s.vehiclePosition(1)->activeSelf());
  EXPECT_EQ(s.spawner->RequiredMoneyForVehicleCountUpgrade(), 100);
  EXPECT_EQ(SpawnScene::saved(keys::AmountOfDollarsPerOneVehicle), 35);
  EXPECT_EQ(UnitSpawnController::GetUpgradeRankTime(), 0);

  // load() has already run one frame, so this ends at 115 frames, about 1.92 s, just short of the
  // 2 s interval. The 12 frames after it bring the time to about 2.12 s, just past it.
  s.run(1.9f);
  EXPECT_EQ(s.units().size(), 0u) << "the first unit comes after one interval";
  s.run(0.2f);
  ASSERT_EQ(s.units().size(), 1u);
  EXPECT_EQ(s.units()[0]->name(), "ArmyUnit_T0") << "pub 0 at level 0 sends template 0";
  // The remaining four units leave at about 4, 6, 8 and 10 s, so all five are out by 12.1 s.
  s.run(10);
  ASSERT_EQ(s.units().size(), 5u) << "one a pub every 2 s until the five positions are taken";
  EXPECT_EQ(s.vehicles(), 0) << "one vehicle position holds no vehicle";
  // Gives the last unit time to walk to its place before the distances are measured.
  s.run(6);
  for (size_t i = 0; i < 5; ++i) {
    auto* ai = s.units()[i]->getComponent<player::PlayerAIController>();
    EXPECT_EQ(ai->TargetToPoint(), s.position(static_cast<int>(i))) << "positions are taken in order";
    // Height is dropped from the distance, as only the place on the ground matters.
    const Vec3 d = s.units()[i]->position() - s.position(static_cast<int>(i))->position();
    EXPECT_LT(glm::length(Vec3(d.x, 0, d.z)), 0.6f) << "unit " << i << " walked out of the pub to its position";
  }
}

TEST(UnitSpawn, ThreePubsFillTwelvePositionsThreeEveryTwoSeconds) {
  tl::Engine engine;
  SpawnScene s;
  // Twelve positions divide evenly among three pubs, so four rounds fill them exactly.
  s.load(engine, 3, [] { game::savedState().set(keys::UnitCount, 12); });
  s.pub(1)->setActive(true);
  s.pub(2)->setActive(true);
  // Shifts the samples to the middle of the intervals, at about 1, 3, 5, 7, 9 and 11 s, so a frame
  // more or less can't change a count. The last sample comes after a fifth interval and shows that
  // full positions stop the spawning.
  s.run(1);
  const int counts[] = {0, 3, 6, 9, 12, 12};
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(static_cast<int>(s.units().size()), counts[step]);
    s.run(2);
  }
}

TEST(UnitSpawn, APubWhoseRingIsBoughtSendsUnitsOfTemplateOne) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 2);
  // Raises the level of the pub itself, before its first unit is sent at 2 s.
  s.pubHandler(0)->BuildFightRing();
  s.run(2.1f);
  ASSERT_EQ(s.units().size(), 1u);
  EXPECT_EQ(s.units()[0]->name(), "ArmyUnit_T1");
  EXPECT_EQ(s.spawner->UpgradeUnitLvl(), 0) << "the pub's level, not the unit level, picks new units";
}

// Two upgrades are the limit at build index 1. The first part buys both; the second starts a new
// run with money in hand and expects it to be refused.
TEST(UnitSpawn, InBuildIndex1TwoCountUpgradesReachTheCapAndAThirdIsRefused) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 1);
  int rankPopUps = 0;
  std::vector<int> added;
  UnitSpawnController::PopUpRank.add(nullptr, [&] { ++rankPopUps; });
  UnitSpawnController::PopUpCountOfUnits.add(nullptr, [&](int n) { added.push_back(n); });
  Pad pad(*s.scene);
  game::MoneyManager::SetCountOfMoney(1000);
  army::UnitsCountupgradeSystem::UpgradeSystem(true, pad.particles, pad.gauge);
  // 100 at 5 a step is 20 steps, 0.4 s at the least. The 48 frames run here suffice even if each
  // 0.02 s wait takes two frames, which makes 40. The second price, 125, needs 25 more steps, 0.9
  // s in all, so it can't be finished yet.
  s.run(0.8f);
  EXPECT_EQ(s.spawner->UpgradeCountTime(), 1) << "100 in steps of 5, one step every 0.02 s";
  EXPECT_EQ(added, std::vector<int>{1});
  EXPECT_EQ(rankPopUps, 0) << "the first count upgrade earns no rank pop-up";
  EXPECT_EQ(s.spawner->CountOfUnits(), 6);
  s.run(2.5f);
  EXPECT_EQ(s.spawner->UpgradeCountTime(), 2);
  EXPECT_EQ(added, (std::vector<int>{1, 1}));
  EXPECT_EQ(rankPopUps, 1);
  EXPECT_EQ(s.spawner->CountOfUnits(), 7);
  EXPECT_EQ(s.activePositions(), 7);
  EXPECT_EQ(s.spawner->ActiveSquadPoses().size(), 7u);
  // The prices paid are 100 and 125, which leaves 775. With the cap reached, the run also takes
  // nothing towards the next price, 150.
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 1000 - 100 - 125);
  EXPECT_EQ(s.spawner->RequiredMoneyForUnitCountUpgrade(), 150);
  EXPECT_EQ(s.countPrice->text, "150");
  EXPECT_FLOAT_EQ(pad.gauge->fillAmount(), 0) << "the gauge empties with each upgrade";
  EXPECT_TRUE(army::UnitsCountupgradeSystem::isForCurrentLvlMaxed);
  EXPECT_EQ(UnitSpawnController::GetUpgradeRankTime(), 2);
  // UpgradeCountOfUnits is what is still owed on the current price and AmountOfDollarsPerOneUnit
  // the full price. Both are 150 here because nothing has been paid on the third upgrade.
  for (auto [key, value] : {std::pair{keys::UpgradeCountTime, 2}, {keys::UnitCount, 7}, {keys::AmountOfDollarsPerOneUnit, 150},
                            {keys::UpgradeCountOfUnits, 150}})
    EXPECT_EQ(SpawnScene::saved(key), value) << key.name;

  // Cleared by hand, so that finding it set again proves the refused run did it and not the
  // purchase before.
  army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = false;
  army::UnitsCountupgradeSystem::UpgradeSystem(true, pad.particles, pad.gauge);
  s.run(1);
  EXPECT_TRUE(army::UnitsCountupgradeSystem::isForCurrentLvlMaxed) << "the refused run sets the flag at once";
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 775) << "and takes nothing";
  EXPECT_EQ(s.spawner->UpgradeCountTime(), 2);
}

TEST(UnitSpawn, UpgradesTwoToSixRaiseTheRankPopUpAndTheSeventhOnlyTheUnitsPopUp) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 4);
  std::vector<int> rankAt;  // the rank count when each rank pop-up was raised
  int unitPopUps = 0;
  // Reads the counter inside the hook, which also checks that the counter has already risen when
  // the pop-up is raised: the second upgrade must report 2, not 1.
  UnitSpawnController::PopUpRank.add(nullptr, [&] { rankAt.push_back(s.spawner->UpgradeCountTime()); });
  UnitSpawnController::PopUpCountOfUnits.add(nullptr, [&](int) { ++unitPopUps; });
  Pad pad(*s.scene);
  game::MoneyManager::SetCountOfMoney(5000);
  army::UnitsCountupgradeSystem::UpgradeSystem(true, pad.particles, pad.gauge);
  // Steps one frame at a time to leave the pad right after the seventh purchase. The limit of 1200
  // frames lets a stalled payment fail the checks below instead of looping forever.
  for (int f = 0; f < frames(20) && s.spawner->UpgradeCountTime() < 7; ++f) engine.step(kFrame);
  army::UnitsCountupgradeSystem::UpgradeSystem(false, pad.particles, pad.gauge);
  EXPECT_EQ(rankAt, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_EQ(unitPopUps, 7);
  EXPECT_FLOAT_EQ(pad.particles->emissionRate, 0) << "leaving the pad stops its money particles";
  // Taken right after leaving the pad, so anything a still running payment took in the next 2 s
  // would show.
  const int left = game::MoneyManager::CountOfMoney();
  s.run(2);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), left) << "the paused run takes nothing more";
}

TEST(UnitSpawn, AfterTheLastPriceOfTheTableTheLabelShowsMaxAndTheNextPriceIsZero) {
  tl::Engine engine;
  SpawnScene s;
  // The saved values fit together: 15 upgrades on top of the 5 starting positions make 20. The
  // amount still owed is not set, and the label is expected to show the full price of 475.
  s.load(engine, 10, [] {
    game::savedState().set(keys::UpgradeCountTime, 15);
    game::savedState().set(keys::AmountOfDollarsPerOneUnit, 475);
    game::savedState().set(keys::UnitCount, 20);
  });
  EXPECT_EQ(s.countPrice->text, "475") << "the last price of the table is still to pay";
  Pad pad(*s.scene);
  game::MoneyManager::SetCountOfMoney(1000);
  army::UnitsCountupgradeSystem::UpgradeSystem(true, pad.particles, pad.gauge);
  s.run(3);
  EXPECT_EQ(s.spawner->UpgradeCountTime(), 16);
  EXPECT_EQ(s.countPrice->text, "MAX");
  EXPECT_EQ(s.spawner->AmountOfDollarsPerOneUnit(), 0);
  EXPECT_EQ(SpawnScene::saved(keys::AmountOfDollarsPerOneUnit), 0);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 525);
  // The pad is still on and 525 is left in the wallet, so only the end of the table can hold the
  // payment back.
  s.run(2);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 525) << "nothing more to buy";
}

// Here MAX has to come from the load itself, since no purchase is made in this scene.
TEST(UnitSpawn, ALoadPastThePriceTableShowsMax) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 10, [] {
    game::savedState().set(keys::UpgradeCountTime, 16);
    game::savedState().set(keys::AmountOfDollarsPerOneUnit, 0);
  });
  EXPECT_EQ(s.countPrice->text, "MAX");
}

TEST(UnitSpawn, ARiseOfTheUnitLevelReplacesTheStandingInfantryOnTheNextFrameAndLeavesVehicles) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 2);
  // The fifth unit leaves at about 10 s, which gives it some 6 s to reach its position before the
  // places are recorded.
  s.run(16);
  ASSERT_EQ(s.units().size(), 5u);
  // A single vehicle position brings no vehicle, so one is put into the squad by hand to see
  // whether the swap spares it.
  tl::TemplateRef vehicle = s.spawner->vehicle;
  tl::Ref<tl::GameObject> parked(&vehicle.instantiate(*s.scene, s.vehiclePosition(0)->position(), s.squad));
  std::vector<Vec3> where;
  // Refs rather than plain pointers, because the old units are destroyed during the test and
  // alive() must still be answerable afterwards.
  std::vector<tl::Ref<tl::GameObject>> old;
  for (tl::GameObject* u : s.units()) {
    where.push_back(u->position());
    old.emplace_back(u);
  }
  Pad pad(*s.scene);
  game::GunMoneySystem::SetCountOfGunMoney(150);
  army::UnitLvlUpgradeSystem::UpgradeUnitLvl(true, pad.particles, pad.gauge);
  // f ends as the number of frames stepped until the level rose. With 50 payment steps and at most
  // one a frame, it can't be under 50. Stopping on that very frame also keeps the wallet at 150 -
  // 100 = 50, before the next price takes any.
  int f = 0;
  while (s.spawner->UpgradeUnitLvl() == 0 && f++ < frames(3)) engine.step(kFrame);
  ASSERT_EQ(s.spawner->UpgradeUnitLvl(), 1) << "100 gun money in 50 steps of 2";
  EXPECT_GE(f, 50);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 50);
  EXPECT_EQ(s.spawner->RequiredMoneyForUpgrade(), 200);
  EXPECT_EQ(SpawnScene::saved(keys::UnitLvl), 1);
  EXPECT_EQ(SpawnScene::saved(keys::UpgradeLvlUnit), 200);
  // The swap comes on the frame after the rise, so the squad is read only after two more frames.
  engine.step(kFrame);
  engine.step(kFrame);
  // Read afresh, as the earlier list pointed to the old units. The comparison by index needs the
  // new units to stand in the squad in the same order as those they replace.
  const auto units = s.units();
  ASSERT_EQ(units.size(), 5u);
  for (size_t i = 0; i < units.size(); ++i) {
    EXPECT_FALSE(old[i].alive()) << "the old unit is gone";
    EXPECT_EQ(units[i]->name(), "ArmyUnit_T1");
    EXPECT_LT(glm::length(units[i]->position() - where[i]), 0.6f) << "the new one stands where it stood";
  }
  // A unit that had lost its target or been given another position would have walked away by now.
  s.run(2);
  for (size_t i = 0; i < units.size(); ++i) {
    const Vec3 d = units[i]->position() - s.position(static_cast<int>(i))->position();
    EXPECT_LT(glm::length(Vec3(d.x, 0, d.z)), 0.6f) << "and keeps its squad position";
  }
  EXPECT_TRUE(parked.alive()) << "vehicles stay";
  EXPECT_EQ(s.vehicles(), 1);
}

TEST(UnitSpawn, AVehicleUpgradeOpensAPositionDisablesItsPadAndAVehicleRollsIn) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 3);
  Pad pad(*s.scene);
  // Enough for this purchase at 100 and for the next at 150, so the 200 left at the end shows that
  // the run stopped by itself and not for lack of money.
  game::GunMoneySystem::SetCountOfGunMoney(300);
  army::VehicleCountUpgradeSystem::UpgradeVehicleSystem(true, pad.particles, pad.gauge, pad.trigger);
  // In 18 frames at most 15 steps of 5 fit, so no more than 75 of the 100 is paid and the purchase
  // is caught halfway.
  s.run(0.3f);
  EXPECT_EQ(s.spawner->CountOfVehicles(), 1) << "100 in steps of 5, one step every 0.02 s";
  EXPECT_GT(pad.gauge->fillAmount(), 0.2f);
  EXPECT_LT(s.spawner->RequiredMoneyForVehicleCountUpgrade(), 100);
  // The amount still owed is saved during the payment, not only at the purchase.
  EXPECT_EQ(SpawnScene::saved(keys::UpgradeCountOfVehicles), s.spawner->RequiredMoneyForVehicleCountUpgrade());
  EXPECT_TRUE(pad.trigger->enabled());
  s.run(1);
  EXPECT_EQ(s.spawner->CountOfVehicles(), 2);
  EXPECT_EQ(SpawnScene::saved(keys::VehicleCount), 2);
  EXPECT_TRUE(s.vehiclePosition(1)->activeSelf());
  EXPECT_FALSE(pad.trigger->enabled()) << "the bought pad's trigger goes off";
  EXPECT_FLOAT_EQ(pad.particles->emissionRate, 0);
  EXPECT_FLOAT_EQ(pad.gauge->fillAmount(), 0);
  EXPECT_EQ(s.spawner->RequiredMoneyForVehicleCountUpgrade(), 150);
  EXPECT_EQ(s.scene->findObject("Labels/VehPrice1")->getComponent<tl::Label>()->text, "150");
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 200);
  s.run(2.5f);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 200) << "the run ended with the purchase";
  EXPECT_EQ(s.vehicles(), 1) << "two positions, one vehicle";
}

TEST(UnitSpawn, AnAttackStopsSpawningAndPayingAndTheSpawningStartsOverWhenTheArmyIsGone) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 2);
  // Long enough for two units, sent at about 2 and 4 s, with three positions still open. Spawning
  // therefore has work left that the attack must stop.
  s.run(4.1f);
  ASSERT_EQ(s.units().size(), 2u);
  Pad pad(*s.scene);
  game::MoneyManager::SetCountOfMoney(1000);
  army::UnitsCountupgradeSystem::UpgradeSystem(true, pad.particles, pad.gauge);
  // At most 10 steps of 5 fit in 0.2 s, so the price of 100 is only partly paid when the attack
  // begins.
  s.run(0.2f);
  const int owed = s.spawner->RequiredMoneyForUnitCountUpgrade();
  ASSERT_LT(owed, 100);
  auto* zone = s.scene->findObject("HomeArea/AttackZone")->getComponent<player::ArmyAttackController>();
  zone->Attack();
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());
  // Lets the order take effect before the wallet is read; the 4 s after it would cover two spawn
  // intervals and many payment steps.
  s.run(0.1f);
  const int money = game::MoneyManager::CountOfMoney();
  s.run(4);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), money) << "the order stopped the payment run";
  EXPECT_EQ(SpawnScene::saved(keys::UpgradeCountOfUnits), s.spawner->RequiredMoneyForUnitCountUpgrade()) << "the price left stays saved";
  EXPECT_EQ(s.units().size(), 2u) << "no new unit while the army is away";

  // Stands in for a lost battle. The fallen stay in the squad for a while, so the loop below waits
  // up to 5 s for them to be removed.
  for (tl::GameObject* u : s.units()) u->getComponent<player::PlayerHealth>()->TakeDamage(1000);
  int f = 0;
  while (s.squad->childCount() > 0 && f++ < frames(5)) engine.step(kFrame);
  ASSERT_EQ(s.squad->childCount(), 0) << "the fallen are gone";
  // One more frame with the squad empty, in which the attack is ended and the spawner's count goes
  // back to 0.
  engine.step(kFrame);
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
  EXPECT_EQ(s.spawner->currentUnits(), 0);
  // The interval starts from zero again: nothing after 1.9 s, one unit after 2.1 s. An interval
  // left running from before the attack could send a unit too early.
  s.run(1.9f);
  EXPECT_EQ(s.units().size(), 0u);
  s.run(0.2f);
  EXPECT_EQ(s.units().size(), 1u) << "a new army starts walking out";
}

// The last base falling ends the attack even though units live: they stand down, take the first
// positions again, and the spawner sends new units to the rest.
TEST(UnitSpawn, AnAttackWithNoBaseLeftEndsAndTheSpawnerFillsThePositionsAgain) {
  tl::Engine engine;
  SpawnScene s;
  s.load(engine, 2);
  s.run(4.1f);
  ASSERT_EQ(s.units().size(), 2u);
  auto* zone = s.scene->findObject("HomeArea/AttackZone")->getComponent<player::ArmyAttackController>();
  zone->Attack();
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());
  s.run(3);
  EXPECT_EQ(s.units().size(), 2u) << "no new unit while the army is away";
  // Removes the only defender directly, as its 100000 hit points would outlast the test. The base
  // then has nobody left to hold it.
  s.scene->destroy(*s.scene->findObject("Enemies/Guards1")->child(0));
  s.run(0.1f);
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted()) << "nothing is left to attack";
  // If the survivors were not counted, the spawner would send units for positions 0 and 1 again.
  EXPECT_EQ(s.spawner->currentUnits(), 2) << "the survivors count as sent";
  // A set, because it doesn't matter which survivor takes which of the two places, only that both
  // are taken once.
  std::set<tl::GameObject*> places;
  for (tl::GameObject* u : s.units()) {
    auto* ai = u->getComponent<player::PlayerAIController>();
    EXPECT_FALSE(ai->IsCombatState());
    places.insert(ai->TargetToPoint());
  }
  EXPECT_EQ(places, (std::set<tl::GameObject*>{s.position(0), s.position(1)}));
  // One spawn interval and a little more, so exactly one unit joins the two survivors.
  s.run(2.1f);
  EXPECT_EQ(s.units().size(), 3u) << "the spawner refills";
  EXPECT_EQ(s.units().back()->getComponent<player::PlayerAIController>()->TargetToPoint(), s.position(2));
}

TEST(UnitSpawn, TheSavedArmyCarriesOverToTheNextLevelButTheVehiclesStartAgainAtOne) {
  tl::Engine engine;
  SpawnScene first;
  first.load(engine, 1);
  Pad pad(*first.scene);
  // 150 pays the first price of 100 and puts 50 towards the second, so the save also holds a
  // half-paid upgrade. The gun money covers exactly one unit level.
  game::MoneyManager::SetCountOfMoney(150);
  game::GunMoneySystem::SetCountOfGunMoney(100);
  army::UnitsCountupgradeSystem::UpgradeSystem(true, pad.particles, pad.gauge);
  army::UnitLvlUpgradeSystem::UpgradeUnitLvl(true, pad.particles, pad.gauge);
  first.run(3);
  // The unit level used up the first 100, so the vehicle gets its own 100 once that purchase is
  // through.
  game::GunMoneySystem::SetCountOfGunMoney(100);
  army::VehicleCountUpgradeSystem::UpgradeVehicleSystem(true, pad.particles, pad.gauge, pad.trigger);
  first.run(3);
  ASSERT_EQ(first.spawner->UpgradeCountTime(), 1);
  ASSERT_EQ(first.spawner->UpgradeUnitLvl(), 1);
  ASSERT_EQ(first.spawner->CountOfVehicles(), 2);
  const int owed = first.spawner->RequiredMoneyForUnitCountUpgrade();
  ASSERT_EQ(owed, 125 - 50) << "the second count upgrade is paid in part";

  // The next level, in the same saved state.
  const std::vector<tl::SceneEntry> list = {tl::SceneEntry{"Empty", [](tl::Scene&) {}}, engine.sceneEntry(1), engine.sceneEntry(1)};
  // The entries were copied out of the old list before it is replaced here. Both indices build the
  // same home, so any difference after loading index 2 comes from the saved state or the level
  // number.
  engine.setBuildList(list);
  engine.loadScene(2);
  engine.step(kFrame);
  // Looked up again, since the pointers in `first` belong to the scene that was just left.
  auto* next = engine.scene().findObject("HomeArea")->getComponent<army::UnitSpawnController>();
  EXPECT_EQ(next->currentLevel(), 2);
  EXPECT_EQ(next->UpgradeCountTime(), 1);
  EXPECT_EQ(next->CountOfUnits(), 6);
  EXPECT_EQ(next->ActiveSquadPoses().size(), 6u);
  EXPECT_EQ(next->AmountOfDollarsPerOneUnit(), 125);
  // The 75 still owed carries over, so the 50 already paid is not lost, while the full price stays
  // 125.
  EXPECT_EQ(next->RequiredMoneyForUnitCountUpgrade(), owed);
  EXPECT_EQ(next->UpgradeUnitLvl(), 1);
  EXPECT_EQ(next->RequiredMoneyForUpgrade(), 200);
  EXPECT_EQ(next->CountOfVehicles(), 1) << "vehicle positions start at one in every level";
  EXPECT_EQ(next->RequiredMoneyForVehicleCountUpgrade(), 100);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0) << "the wallets start afresh";
}

}  // namespace
}  // namespace army_test
