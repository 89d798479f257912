// Every facility set template: its zone, once paid, shows what it opens and hides itself.
#include "PayZoneFixture.h"
#include "facilities/PubLvlHandler.h"
#include "facilities/PubUnlockController.h"

namespace facilities_test {
namespace {

struct SetCase {
  const char* set;   // templates/sets/<set>.json, or "Pub" for the pub's fight ring
  const char* zone;  // the zone's holder inside the set
  std::vector<const char*> opened;  // objects of the set shown by the purchase
  const char* savedKey;             // the opened flag
};

TEST_F(PayZoneTest, EverySetsZoneOpensItsFacilityOncePaid) {
  const SetCase cases[] = {
      {"CarSet", "CarZone", {"GarageParent", "CarLaunchPad", "GarageParent/Car/FuelBar", "CarTimerCanvas"}, "CheckOpenedCar"},
      {"BikeSet", "BikeZone", {"BikeHouse", "Bike"}, "CheckOpenedBike"},
      {"ReforgerSet", "ReforgerZone", {"ReforgerHouse"}, "CheckOpenedReforgerHouse"},
      {"TowerSet", "TowerZone_0", {"Tower_0"}, "CheckOpenedSniperTower0"},
      {"WeaponHouseSet", "WeaponHouseZone", {"WeaponRack"}, "CheckOpenedWeapon"},
      {"HQSet", "HQZone", {"HQBuildings"}, nullptr},
      {"Pub", "PubHouse/RingZone", {"PubHouse/FightRing"}, "CheckOpenedPubRing0"},
  };
  rank = 20;
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.set);
    tl::useInMemoryPrefs();
    const std::string root = std::string("Home/") + c.set + "/";
    build = [&](tl::Scene& s) {
      tl::GameObject& set = place(s, c.set == std::string("Pub") ? "Pub" : std::string("sets/") + c.set, c.set);
      set.setParent(home, false);
    };
    load(3);
    facilities::PubUnlockController::isUnlockedPub = true;
    game::GunMoneySystem::SetCountOfGunMoney(1000);
    game::MoneyManager::SetCountOfMoney(1000);
    engine.step(kFrame);  // the weapon house shows its look a frame after its start
    for (const char* o : c.opened) EXPECT_FALSE(object(root + o).activeSelf()) << o << " before";
    leader->setPosition(object(root + c.zone + "/Zone").position());
    engine.run(3);
    tap();
    // The reforger takes a step every 0.15 s: 150 steps are 22.5 s.
    for (int i = 0; i < 1500 && object(root + c.zone + "/Zone").activeSelf(); ++i) engine.step(kFrame);
    for (const char* o : c.opened) EXPECT_TRUE(object(root + o).activeSelf()) << o << " after";
    EXPECT_FALSE(object(root + c.zone + "/Zone").activeSelf());
    if (c.savedKey) {
      EXPECT_EQ(game::savedState().getInt(c.savedKey, 0), 1);
    }
  }
}

}  // namespace
}  // namespace facilities_test
