/*
 * Describes the army spawner's level data to the type registry by pairing field names with member
 * pointers and help texts. One entry function does it all behind a run-once flag, and pulls in the
 * upgrade types on the way.
 */
#include "army/ArmyGrowthTypes.h"

#include "army/UnitSpawnController.h"
#include "army/UpgradeTypes.h"
#include "army/UnitsCountupgradeSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/ui/Graphics.h"

namespace army {

void registerArmyGrowthTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registering starts, so a call made from within it would return at once instead
  // of registering twice.
  done = true;
  // Runs under the same flag, so one call to this function covers the upgrade types as well as the
  // spawner.
  registerUpgradeTypes();
  using C = UnitSpawnController;
  // Each string is the name the registry gets for a field, separate from the C++ member, so
  // renaming a member leaves it unchanged. The price lists count differently: the unit level price
  // is read at the current level, while vehicle prices and their labels start from one vehicle.
  // Going from 2 to 3 vehicles therefore uses index 1 in both.
  tl::reg::type<C>("UnitSpawnController", "the army of the level: spawning from the pubs and the three army upgrades")
      .field("gangster", &C::gangster, "army unit templates; the index is the unit level (or a pub's level)")
      .field("vehicle", &C::vehicle, "the army vehicle template")
      .field("spawPoint", &C::spawPoint, "spawn points (not used)")
      .field("squadPosesParent", &C::squadPosesParent, "parent of the squad positions, all inactive in the data")
      .field("squadVehicleParent", &C::squadVehicleParent, "parent of the vehicle positions, all inactive in the data")
      .field("raisingCostPerUnit", &C::raisingCostPerUnit, "money price of the count upgrade after each one bought")
      .field("amountOfUnitsPerRank", &C::amountOfUnitsPerRank, "squad positions each count upgrade adds, by rank before it")
      .field("upgradeLvlCosts", &C::upgradeLvlCosts, "gun-money price of raising the unit level from L, at index L")
      .field("upgradeVehicleCosts", &C::upgradeVehicleCosts, "gun-money price of going from n to n + 1 vehicle positions, at n - 1")
      .field("squadParent", &C::squadParent, "parent of every army unit and vehicle")
      .field("speedMoneyTaking", &C::speedMoneyTaking, "amount a step of the count and vehicle payments moves")
      .field("speedGunMoneyTaking", &C::speedGunMoneyTaking, "(not used)")
      .field("spawnSpeed", &C::spawnSpeed, "seconds between two units from each pub")
      .field("vehicleIndex", &C::vehicleIndex, "(not used)")
      .field("requiredMoneyText", &C::requiredMoneyText, "price left of the count upgrade")
      .field("requiredGunsText", &C::requiredGunsText, "price left of the unit level")
      .field("requiredMoneyTextVehs", &C::requiredMoneyTextVehs, "price left of each vehicle upgrade; label n - 1 for the upgrade from n")
      .field("audioOfRankUp", &C::audioOfRankUp, "played when a count upgrade is bought")
      .field("audioOfGunUp", &C::audioOfGunUp, "played when a unit level is bought")
      .field("pubs", &C::pubs, "the pub houses; an active one sends army units")
      .field("pubsParent", &C::pubsParent, "below it are the pubs' level handlers")
      .field("reforgedWeponsPlace", &C::reforgedWeponsPlace, "where reforged weapons lie; units fetch one first while any lies there");
}

}  // namespace army
