#pragma once
// Every saved-state key of the game, in one place. A key is typed (an integer or a float key), so
// a value can never be written under the wrong type, and the per-instance keys are built only by
// `keyFor`, so no component can get the composite rule wrong.
//
// Booleans are stored as integers (1 and 0). Keys are never deleted and never tested for presence:
// a read of an absent key gives the default that reader passes.
#include <string>
#include <string_view>
#include <vector>

namespace keys {

enum class KeyType { Int, Float };

// A fixed key.
struct IntKey {
  const char* name;
};
struct FloatKey {
  const char* name;
};
// The fixed prefix of a per-instance key; `keyFor` appends the instance id.
struct IntKeyPrefix {
  const char* prefix;
};
struct FloatKeyPrefix {
  const char* prefix;
};

// The composite-key rule: the prefix followed at once by the decimal id (a leading minus sign for
// negative ids, no separator): ("OpenedFirstTime", 3) gives "OpenedFirstTime3".
std::string keyFor(std::string_view prefix, int id);
inline std::string keyFor(IntKeyPrefix p, int id) { return keyFor(p.prefix, id); }
inline std::string keyFor(FloatKeyPrefix p, int id) { return keyFor(p.prefix, id); }

// --- Level progression and settings -------------------------------------------------------
inline constexpr IntKey CurrentScene{"CurrentScene"};                // default 1
inline constexpr IntKey TotalFinishedScenes{"TotalFinishedScenes"};  // default 1
inline constexpr IntKey LastLoadedRandom{"LastLoadedRandom"};        // default -1
inline constexpr IntKey Haptic{"Haptic"};                            // default 0
// 1 once the new-town pop-up of a level (per build index) has been seen and closed; default 0.
inline constexpr IntKeyPrefix NewTownPopUpShown{"NewTownPopUpShown"};
// 1 once level 1's guiding hand has led the player all the way to the maxed count pad; a later
// load of the level shows no hand. Default 0.
inline constexpr IntKey TutorialHandDone{"TutorialHandDone"};
// 1 once level 4's rocket tutorial has ended (weapon house bought, launcher open); later loads of
// the level give no tutorial money and raise no yard wall. Default 0.
inline constexpr IntKey TutorialRocketDone{"TutorialRocketDone"};
// 1 once guns have been put into the chest while its tutorial hand showed; later loads show no
// chest hand. Default 0.
inline constexpr IntKey TutorialChestDone{"TutorialChestDone"};

// --- Wallets --------------------------------------------------------------------------------
inline constexpr IntKey PlayerMoney{"PlayerMoney"};                        // framework wallet, default 0
inline constexpr IntKey PlayerCountMoney{"PlayerCountMoney"};              // level money, never read
inline constexpr IntKey PlayerCountGunMoney{"PlayerCountGunMoney"};        // level gun money, never read
inline constexpr IntKey PlayerCountGunsInChest{"PlayerCountGunsInChest"};  // default 0

// --- Army -----------------------------------------------------------------------------------
inline constexpr IntKey UnitLvl{"UnitLvl"};                // default 0
inline constexpr IntKey UnitCount{"UnitCount"};            // default 5
inline constexpr IntKey VehicleCount{"VehicleCount"};      // never read
inline constexpr IntKey AmountOfDollarsPerOneUnit{"amountOfDollarsPerOneUnitPrefs"};        // default 100
inline constexpr IntKey AmountOfDollarsPerOneVehicle{"amountOfDollarsPerOneVehiclePrefs"};  // never read
// Default: the value just read from AmountOfDollarsPerOneUnit.
inline constexpr IntKey UpgradeCountOfUnits{"UpgradeCountOfUnits"};
// Read only while UnitLvl indexes the unit-level price table (default: that table's entry).
inline constexpr IntKey UpgradeLvlUnit{"UpgradeLvlUnit"};
inline constexpr IntKey UpgradeCountTime{"UpgradeCountTime"};  // army rank count, default 0
inline constexpr FloatKey FillImageUpgradeCountUnit{"FillImageUpgradeCountUnit"};                // default 0
inline constexpr FloatKey FillImageUpgradeUnitLvl{"FillImageUpgradeUnitLvl"};                    // default 0
inline constexpr FloatKey FillImageUpgradeVehicleCountUnit{"FillImageUpgradeVehicleCountUnit"};  // never read
inline constexpr IntKey RankIcon{"RankIcon"};      // default 0
inline constexpr IntKey WeaponIcon{"WeaponIcon"};  // default 0
// Declared by the spawner but never stored.
inline constexpr IntKey UpgradeCountOfVehicles{"UpgradeCountOfVehicles"};

// --- Facilities: fill fraction, remaining price, opened flag --------------------------------
// Base
inline constexpr IntKey BuyHouseCost{"BuyHouseCost"};
inline constexpr FloatKey FillImageBuyHouse{"FillImageBuyHouse"};  // declared, never stored
// Car garage
inline constexpr FloatKey FillImageCarHouse{"FillImageCarHouse"};
inline constexpr IntKey BuyCarCost{"BuyCarCost"};
inline constexpr IntKey CheckOpenedCar{"CheckOpenedCar"};
// Motorbike
inline constexpr FloatKey FillImageBike{"FillImageBike"};
inline constexpr IntKey BuyBikeCost{"BuyBikeCost"};
inline constexpr IntKey CheckOpenedBike{"CheckOpenedBike"};
// Pubs and their fight rings, per pubID
inline constexpr FloatKeyPrefix FillImagePub{"FillImagePub"};
inline constexpr IntKeyPrefix BuyPubCost{"BuyPubCost"};
inline constexpr IntKeyPrefix CheckOpenedPub{"CheckOpenedPub"};
inline constexpr FloatKeyPrefix FillImagePubRing{"FillImagePubRing"};
inline constexpr IntKeyPrefix BuyPubRingCost{"BuyPubRingCost"};
inline constexpr IntKeyPrefix CheckOpenedPubRing{"CheckOpenedPubRing"};
inline constexpr IntKeyPrefix PubLvlPrefs{"PubLvlPrefs"};  // never read
// Weapon house (kept between levels: all three are read on creation)
inline constexpr FloatKey FillImageBuyWeaponHouse{"FillImageBuyWeaponHouse"};  // default 0
inline constexpr IntKey BuyWeaponHouseCost{"BuyWeaponHouseCost"};  // default: the weapon house price setting
inline constexpr IntKey CheckOpenedWeapon{"CheckOpenedWeapon"};    // default 0
// Weapon reforger
inline constexpr FloatKey FillImageReforgerHouse{"FillImageReforgerHouse"};
inline constexpr IntKey BuyReforgerHouseCost{"BuyReforgerHouseCost"};
inline constexpr IntKey CheckOpenedReforgerHouse{"CheckOpenedReforgerHouse"};
// Rocket launcher
inline constexpr FloatKey FillImageRocketHouse{"FillImageRocketHouse"};
inline constexpr IntKey BuyRocketCost{"BuyRocketCost"};
inline constexpr IntKey CheckOpenedRocket{"CheckOpenedRocket"};
// Sniper post
inline constexpr FloatKey FillImageSniperHouse{"FillImageSniperHouse"};
inline constexpr IntKey BuySniperModeCost{"BuySniperModeCost"};
inline constexpr IntKey CheckOpenedSniperMode{"CheckOpenedSniperMode"};
// Sniper towers, per sniperID
inline constexpr FloatKeyPrefix FillImageSniperTower{"FillImageSniperTower"};
inline constexpr IntKeyPrefix BuySniperTowerCost{"BuySniperTowerCost"};
inline constexpr IntKeyPrefix CheckOpenedSniperTower{"CheckOpenedSniperTower"};
// Reforger upgrade zone
inline constexpr FloatKey FillImageReforgeUpgrade{"FillImageReforgeUpgrade"};
inline constexpr IntKey BuyReforgeUpgradeCost{"BuyReforgeUpgradeCost"};
inline constexpr IntKey CheckReforgeUpgradeOpened{"CheckReforgeUpgradeOpened"};
inline constexpr IntKey WeaponLvl{"weaponLvlPrefsID"};                // never read
inline constexpr IntKey WeaponsCapacity{"weaponsCapacityPrefsID"};    // never read
// Motorbike re-buy zone
inline constexpr FloatKey FillImageReBike{"FillImageReBike"};
inline constexpr IntKey ReBuyBikeCost{"ReBuyBikeCost"};
inline constexpr IntKey CheckReboughtBike{"CheckReboughtBike"};

// --- Cooldown timers and special attacks ----------------------------------------------------
inline constexpr IntKeyPrefix OpenedFirstTime{"OpenedFirstTime"};  // per timer id, default 0
inline constexpr IntKey FreeTimesSniper{"FreeTimesSniper"};        // default 0
inline constexpr IntKey FreeTimesRocket{"FreeTimesRocket"};        // default 0

// One catalogue entry, for tools and checks: the key (or prefix) and its type.
struct CatalogueEntry {
  const char* name;
  KeyType type;
  bool perInstance;
};
// Every key and prefix above, in the order of this file.
const std::vector<CatalogueEntry>& catalogue();

}  // namespace keys
