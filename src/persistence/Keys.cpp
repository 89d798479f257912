/*
 * Turns a prefix and an instance id into a key string, and keeps one table that describes the
 * declared keys to tools and checks. The `entry` overloads translate each key's C++ type into the
 * type and per-instance flags of a table row. For a per-instance key the table holds only the
 * prefix, which `keyFor` completes.
 */
#include "persistence/Keys.h"

namespace keys {

std::string keyFor(std::string_view prefix, int id) {
  // std::to_string of an int is locale-independent: plain digits and a leading '-'.
  std::string key(prefix);
  // With no separator, a prefix that ended in a digit could collide: "A1" with id 2 and "A" with
  // id 12 both give "A12".
  key += std::to_string(id);
  return key;
}

namespace {
// The overload is picked by the key's declared type, so a table row cannot disagree with its
// declaration.
CatalogueEntry entry(IntKey k) { return {k.name, KeyType::Int, false}; }
CatalogueEntry entry(FloatKey k) { return {k.name, KeyType::Float, false}; }
CatalogueEntry entry(IntKeyPrefix k) { return {k.prefix, KeyType::Int, true}; }
CatalogueEntry entry(FloatKeyPrefix k) { return {k.prefix, KeyType::Float, true}; }
}  // namespace

// Built on the first call and kept until exit, so the reference stays valid. The list is kept by
// hand: a key declared without being added here still compiles.
const std::vector<CatalogueEntry>& catalogue() {
  static const std::vector<CatalogueEntry> all = {
      entry(CurrentScene), entry(TotalFinishedScenes), entry(LastLoadedRandom), entry(Haptic), entry(NewTownPopUpShown),
      entry(TutorialHandDone), entry(TutorialRocketDone), entry(TutorialChestDone),
      entry(PlayerMoney), entry(PlayerCountMoney), entry(PlayerCountGunMoney), entry(PlayerCountGunsInChest),
      entry(UnitLvl), entry(UnitCount), entry(VehicleCount), entry(AmountOfDollarsPerOneUnit),
      entry(AmountOfDollarsPerOneVehicle), entry(UpgradeCountOfUnits), entry(UpgradeLvlUnit),
      entry(UpgradeCountTime), entry(FillImageUpgradeCountUnit), entry(FillImageUpgradeUnitLvl),
      entry(FillImageUpgradeVehicleCountUnit), entry(RankIcon), entry(WeaponIcon), entry(UpgradeCountOfVehicles),
      entry(BuyHouseCost), entry(FillImageBuyHouse),
      entry(FillImageCarHouse), entry(BuyCarCost), entry(CheckOpenedCar),
      entry(FillImageBike), entry(BuyBikeCost), entry(CheckOpenedBike),
      entry(FillImagePub), entry(BuyPubCost), entry(CheckOpenedPub),
      entry(FillImagePubRing), entry(BuyPubRingCost), entry(CheckOpenedPubRing), entry(PubLvlPrefs),
      entry(FillImageBuyWeaponHouse), entry(BuyWeaponHouseCost), entry(CheckOpenedWeapon),
      entry(FillImageReforgerHouse), entry(BuyReforgerHouseCost), entry(CheckOpenedReforgerHouse),
      entry(FillImageRocketHouse), entry(BuyRocketCost), entry(CheckOpenedRocket),
      entry(FillImageSniperHouse), entry(BuySniperModeCost), entry(CheckOpenedSniperMode),
      entry(FillImageSniperTower), entry(BuySniperTowerCost), entry(CheckOpenedSniperTower),
      entry(FillImageReforgeUpgrade), entry(BuyReforgeUpgradeCost), entry(CheckReforgeUpgradeOpened),
      entry(WeaponLvl), entry(WeaponsCapacity),
      entry(FillImageReBike), entry(ReBuyBikeCost), entry(CheckReboughtBike),
      entry(OpenedFirstTime), entry(FreeTimesSniper), entry(FreeTimesRocket),
  };
  return all;
}

}  // namespace keys
