// Level data of the pay zones: the fields every zone shares, then each member's own.
#include "facilities/PayZoneTypes.h"

#include "facilities/BaseUnlockController.h"
#include "facilities/BikeZones.h"
#include "facilities/PubLvlHandler.h"
#include "facilities/PubRingUnLockController.h"
#include "facilities/PubUnlockController.h"
#include "facilities/ReforgeWeaponUpgradeController.h"
#include "facilities/SniperUnitTowerUnlocker.h"
#include "facilities/TimedFacilityZones.h"
#include "facilities/Timer.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "facilities/WeaponReforgerUnlockController.h"
#include "platform/data/Registry.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphics.h"

namespace facilities {

namespace {

// T is named by the caller, while B and F are deduced from the argument. &PayZone::audio has the
// type of a PayZone member even when a derived zone is being described, so it is converted here to
// a member pointer of T.
template <class T, class B, class F>
F T::*own(F B::*member) {
  // For a T derived from B this is the ordinary base-to-derived member conversion: the result
  // reaches the same inherited member, with no copy or lookup at run time.
  return static_cast<F T::*>(member);
}

// `token` is named "dollar" or "gun" after what flies; `rank` for members with a rank gate.
template <class T>
tl::reg::TypeBuilder<T> zone(const std::string& name, const std::string& help, const char* token, bool rank) {
  // The builder is held in a variable, not returned straight from the chain, because one field is
  // added only under a condition.
  auto b = tl::reg::type<T>(name, help);
  // The strings are the registered names and are independent of the C++ members, so renaming a
  // member does not rename its field. PayZone::token is the one member whose registered name
  // varies: the two motorbike zones pass "gun", the others "dollar".
  b.field("fillUpgradeImage", own<T>(&PayZone::fillUpgradeImage), "the zone's fill gauge")
      .field("buyImage", own<T>(&PayZone::buyImage), "marker shown while the zone can be paid into")
      .field("lockIcon", own<T>(&PayZone::lockIcon), "marker shown while the zone is locked")
      .field("requiredMoneyText", own<T>(&PayZone::requiredMoneyText), "the price left")
      .field(token, own<T>(&PayZone::token), "the token flying into the zone while paying")
      .field("moneySucker", own<T>(&PayZone::moneySucker), "particles while paying")
      .field("audio", own<T>(&PayZone::audio), "played once when the purchase completes (keep it off the zone's object)")
      .field("moneySpendingSound", own<T>(&PayZone::moneySpendingSound), "played with every token")
      .field("_housesCostManagerScriptableObject", own<T>(&PayZone::_housesCostManagerScriptableObject), "the prices")
      .field("speedMoneyTaking", own<T>(&PayZone::speedMoneyTaking), "paid per step of the run");
  // Worked example: with rankLvlUnlock 5 the zone opens at a rank count of 4, since 4 > 3. At 0
  // the comparison is with -2, so a count of 0 already passes. Zones that pass rank as false do
  // not get the field registered at all.
  if (rank) b.field("rankLvlUnlock", own<T>(&PayZone::rankLvlUnlock), "open while the army rank count is above this - 2");
  // The builder goes back to the caller so that the zone's own fields can follow the shared ones,
  // either chained directly or through a named variable.
  return b;
}

// Adds the fields of TimedFacilityZone, so T must derive from it. The builder is taken by
// non-const reference and changed in place, which is why the callers keep theirs in a variable
// instead of chaining on the result of zone().
template <class T>
void timedFields(tl::reg::TypeBuilder<T>& b) {
  b.field("weaponButtons", own<T>(&TimedFacilityZone::weaponButtons), "the facility's buttons, shown once bought")
      .field("timerCanvas", own<T>(&TimedFacilityZone::timerCanvas), "the cooldown timer's canvas, shown once bought")
      .field("buttonsCollider", own<T>(&TimedFacilityZone::buttonsCollider), "the buttons' collider, enabled once bought")
      .field("_timer", own<T>(&TimedFacilityZone::_timer), "the facility's cooldown timer");
}

using W = WeaponHouseUnlockController;

}  // namespace

// Each zone type has one zone<T>() call here, followed by its own fields. A new member that level
// data has to set needs a field entry in its type's block, and a new zone type needs a block of
// its own.
void registerPayZoneTypes() {
  zone<BaseUnlockController>("BaseUnlockController", "the headquarters' pay zone (money): shows the base and starts the army", "dollar", false)
      .field("baseBuildings", &BaseUnlockController::baseBuildings, "the buildings shown once bought")
      .field("_unitSpawnController", &BaseUnlockController::_unitSpawnController, "the army spawner, enabled once bought");

  // The weapon house registers weaponButtons and buttonsCollider itself and does not go through
  // timedFields(), so it has no timerCanvas or _timer field.
  auto house = zone<W>("WeaponHouseUnlockController", "the weapon house's pay zone (money), kept between levels", "dollar", false);
  house.field("weaponBuilding", &W::weaponBuilding, "the building, recoloured when bought")
      .field("playerMat", &W::playerMat, "the bought look")
      .field("unBoughtMat", &W::unBoughtMat, "the look before")
      .field("weaponButtons", &W::weaponButtons, "the weapon rack, shown once bought")
      .field("buttonsCollider", &W::buttonsCollider, "the rack's collider, enabled once bought");

  // The fields are added in three layers: those of every pay zone, those of the timed facilities,
  // then the garage's own. This is the only one of the three timed facilities here with a rank
  // gate.
  auto car = zone<CarUnlockController>("CarUnlockController", "the car garage's pay zone (gun money)", "dollar", true);
  timedFields(car);
  car.field("carGarageParent", &CarUnlockController::carGarageParent, "the garage and the car")
      .field("canvasBenzin", &CarUnlockController::canvasBenzin, "the car's fuel bar");

  // No rank field: this zone and the sniper post are opened by
  // PubUnlockController::UnLockBuilding(), which calls SetOpened(1) on them when the level is late
  // enough.
  auto rocket = zone<RocketLaunchUnlockController>("RocketLaunchUnlockController",
                                                   "the rocket launcher's pay zone, opened by a pub purchase", "dollar", false);
  timedFields(rocket);
  rocket.field("rocketLauncherParent", &RocketLaunchUnlockController::rocketLauncherParent, "the launcher")
      .field("rocketsObject", &RocketLaunchUnlockController::rocketsObject, "its rockets");

  auto sniper = zone<SniperModeUnlockController>("SniperModeUnlockController",
                                                 "the sniper post's pay zone, opened by a pub purchase", "dollar", false);
  timedFields(sniper);
  sniper.field("sniperWholeHouse", &SniperModeUnlockController::sniperWholeHouse, "the sniper post");

  // pubID and numberOfPub are separate settings: the first selects the saved keys and the special
  // rules for pubs 0, 1 and 2, the second indexes the list of level gates. The rank count that
  // opens pub 2 is fixed in gateOpen(), so no rank field is registered. The last entry registers a
  // member function, not a field.
  zone<PubUnlockController>("PubUnlockController", "a pub's pay zone (gun money)", "dollar", false)
      .field("pubID", &PubUnlockController::pubID, "suffix of the saved keys; pub 0 is the first to buy")
      .field("numberOfPub", &PubUnlockController::numberOfPub, "the entry of the pub levels asset gating this pub")
      .field("pubHouse", &PubUnlockController::pubHouse, "the pub, shown once bought")
      .field("minomet", &PubUnlockController::minomet, "the rocket launcher's zone this pub opens")
      .field("sniperPost", &PubUnlockController::sniperPost, "the sniper post's zone this pub opens")
      .field("_baseUtilitesLvlsUnlocking", &PubUnlockController::_baseUtilitesLvlsUnlocking, "from which levels a pub opens them")
      .field("_pubLvlsUnlocking", &PubUnlockController::_pubLvlsUnlocking, "the pubs' level gates")
      .op("CheckUpgradeAvailableBuying", &PubUnlockController::CheckUpgradeAvailableBuying);

  // pubID selects the saved keys and pubRing the pub that gets the ring; neither is derived from
  // the other. Rings with equal pubID values would share one saved state.
  zone<PubRingUnLockController>("PubRingUnLockController", "a pub's fight-ring pay zone (gun money)", "dollar", true)
      .field("pubID", &PubRingUnLockController::pubID, "suffix of the saved keys")
      .field("pubRing", &PubRingUnLockController::pubRing, "the pub whose ring is built");

  zone<WeaponReforgerUnlockController>("WeaponReforgerUnlockController", "the weapon reforger's pay zone (gun money)", "dollar", false)
      .field("reforgerHouse", &WeaponReforgerUnlockController::reforgerHouse, "the reforger, shown once bought");

  // capacityPerUpgrade is 10 unless level data sets it, which takes the starting capacity of 15 to
  // 25.
  zone<ReforgeWeaponUpgradeController>("ReforgeWeaponUpgradeController",
                                       "the reforger's upgrade zone (gun money): weapon level + 1 and more capacity", "dollar", true)
      .field("capacityPerUpgrade", &ReforgeWeaponUpgradeController::capacityPerUpgrade, "storage capacity the upgrade adds");

  zone<SniperUnitTowerUnlocker>("SniperUnitTowerUnlocker", "a sniper tower's pay zone (gun money)", "dollar", true)
      .field("sniperID", &SniperUnitTowerUnlocker::sniperID, "suffix of the saved keys")
      .field("sniperTower", &SniperUnitTowerUnlocker::sniperTower, "the tower, shown once bought");

  // The re-buy zone is referenced twice, once as the object to hide and once as the component.
  zone<MotocycleUnlockController>("MotocycleUnlockController", "the motorbike's pay zone (gun money)", "gun", true)
      .field("bikeHouse", &MotocycleUnlockController::bikeHouse, "the bike house, shown once bought")
      .field("motoBike", &MotocycleUnlockController::motoBike, "the bike, shown once bought")
      .field("rebuyButton", &MotocycleUnlockController::rebuyButton, "the re-buy zone's object, hidden once bought")
      .field("_motoBikeReBuy", &MotocycleUnlockController::_motoBikeReBuy, "the re-buy zone");

  // bikeHouse means something else here than in the block above: there it is the house, here the
  // bike itself.
  zone<MotoBikeReBuy>("MotoBikeReBuy", "the motorbike's re-buy zone (gun money)", "gun", false)
      .field("bikeHouse", &MotoBikeReBuy::bikeHouse, "the bike, shown once bought again");
}

}  // namespace facilities
