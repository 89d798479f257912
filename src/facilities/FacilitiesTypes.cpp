/*
 * Binds the names used in level data and settings assets to C++ members, with a short description
 * for each. One guarded entry point registers the settings, then the pay zones through their own
 * function, then the other facility components. A name string and the member pointer beside it are
 * independent: renaming a member leaves the registered name as it is, while changing the string
 * changes what the data must say.
 */
#include "facilities/FacilitiesTypes.h"

#include "facilities/ArrowPubAnimator.h"
#include "facilities/CameraShowUnlockedUtilites.h"
#include "facilities/FacilitySettings.h"
#include "facilities/PayZoneTypes.h"
#include "facilities/PubLvlHandler.h"
#include "facilities/ReforgeActivator.h"
#include "facilities/ReforgeWeaponUpgradeController.h"
#include "facilities/ReforgeWeaponsController.h"
#include "facilities/ReforgedWeaponsChanger.h"
#include "facilities/WeaponReforgeAnimator.h"
#include "facilities/Timer.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphics.h"

namespace facilities {

namespace {

void registerSettings() {
  using C = HousesCostManagerScriptableObject;
  // A pay zone picks its price through a pointer to one of these members in its PayZoneRow, so one
  // number can serve several zones: changing costOfPub moves the sniper towers' price as well as
  // the pubs'.
  tl::reg::settings<C>("HousesCostManagerScriptableObject", "the prices of the pay zones")
      .field("costOfBase", &C::costOfBase, "the headquarters (money)")
      .field("costOfWeaponHouse", &C::costOfWeaponHouse, "the weapon house (money)")
      .field("costOfRocketLauncherHouse", &C::costOfRocketLauncherHouse, "the rocket launcher")
      .field("costOfSniperPost", &C::costOfSniperPost, "the sniper post")
      .field("costOfCarCarage", &C::costOfCarCarage, "the car garage (gun money)")
      .field("costOfPub", &C::costOfPub, "a pub (5 more from pub 2 on) and a sniper tower")
      .field("trainingCenter", &C::trainingCenter, "a pub's fight ring")
      .field("motocycleCost", &C::motocycleCost, "the motorbike and its re-buy")
      .field("reforgeHouseCost", &C::reforgeHouseCost, "the weapon reforger")
      .field("reforgeHouseUpgradeCost", &C::reforgeHouseUpgradeCost, "the reforger's upgrade");
  using U = BaseUtilitesLvlsUnlocking;
  // The opening showcase compares minometLvl for equality, not as a lower bound. With minometLvl 2
  // it looks at the launcher's zone in scene 2 and not in scene 3, although a pub bought in scene
  // 3 also counts as late enough to open the launcher.
  tl::reg::settings<U>("BaseUtilitesLvlsUnlocking", "build indices from which facilities open")
      .field("minometLvl", &U::minometLvl, "a pub bought from this build index on opens the rocket launcher")
      .field("sniperPostLvl", &U::sniperPostLvl, "a pub bought from this build index on opens the sniper post")
      .field("weapomReforgerLvl", &U::weapomReforgerLvl, "below this build index the reforger is removed");
  // Position in the list is the pub number, so inserting an entry shifts the pubs behind it. With
  // 0, 2, 5 the gate of pub 1 opens from build index 2 and that of pub 2 from 5.
  tl::reg::settings<PubLvlsUnlocking>("PubLvlsUnlocking", "the build index at which each pub's gate opens")
      .field("lvls", &PubLvlsUnlocking::lvls, "entry i: the lowest build index for pub number i");
  using T = TimerScriptableObject;
  // Timers naming the same asset share currentTime, and countDown lowers it once a frame between
  // them: two timers in a frame of 0.02 s take off 0.02, not 0.04. The frame markers behind that
  // are private and stay unregistered.
  tl::reg::settings<T>("TimerScriptableObject", "the cooldown of one timed facility, shared by its timers")
      .field("time", &T::time, "the full cooldown, seconds")
      .field("currentTime", &T::currentTime, "the cooldown left when the game starts, seconds");
}

}  // namespace

void registerFacilitiesTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations start, so a later call returns without entering the types again.
  done = true;
  registerSettings();
  registerPayZoneTypes();
  using R = ReforgeWeaponsController;
  // Two numberings meet here. A weapon of level 2 is entry 1 of gun but child 2 of weaponsParent,
  // because child 0 is the blank. Adding a level therefore means extending gun, costOfOneWeapons
  // and the carried object's children together.
  tl::reg::type<R>("ReforgeWeaponsController", "the reforger's feed zone: gun money in, reforged weapons onto the stack")
      .field("fillUpgradeImage", &R::fillUpgradeImage, "highlight shown while feeding")
      .field("gun", &R::gun, "the finished weapon of each weapon level (entry level - 1)")
      .field("dollar", &R::dollar, "the carried token")
      .field("moneySpendingSound", &R::moneySpendingSound, "played with every token")
      .field("storeGunsPoint", &R::storeGunsPoint, "the storage point; finished weapons become its children")
      .field("gunsConveer", &R::gunsConveer, "where finished weapons appear")
      .field("costOfOneWeapons", &R::costOfOneWeapons, "gun money for one weapon, per weapon level")
      .field("_reforgeWeaponUpgradeController", &R::_reforgeWeaponUpgradeController, "the upgrade zone: weapon level and capacity")
      .field("priceText", &R::priceText, "shows what the current weapon still costs")
      .field("renderer", &R::renderer, "the belt, whose texture scrolls while the machine runs")
      .field("pressHand", &R::pressHand, "the press")
      .field("_particleReforging", &R::_particleReforging, "sparks of the press")
      .field("poofEffect", &R::poofEffect, "puff at the end of a run")
      .field("weaponsParent", &R::weaponsParent, "the carried object: child 0 the blank, child n the model of level n")
      .field("points", &R::points, "the path: 0 start, 1 and 2 into the press, 3 and 4 out");
  using A = WeaponReforgeAnimator;
  // Several names repeat those of the feed zone but bind to this type's own members, so the data
  // sets the belt, press and path of the two separately.
  tl::reg::type<A>("WeaponReforgeAnimator", "a second player of the reforging run on its own machine parts")
      .field("_reforgeWeaponsController", &A::_reforgeWeaponsController, "the feed zone")
      .field("_reforgeWeaponUpgradeController", &A::_reforgeWeaponUpgradeController, "the upgrade zone")
      .field("renderer", &A::renderer, "the belt")
      .field("pressHand", &A::pressHand, "the press")
      .field("_particleReforging", &A::_particleReforging, "sparks of the press")
      .field("poofEffect", &A::poofEffect, "puff at the end of a run")
      .field("weaponsParent", &A::weaponsParent, "the carried object")
      .field("points", &A::points, "the path");
  tl::reg::type<ReforgedWeaponsChanger>("ReforgedWeaponsChanger", "the storage point: a unit walking in takes the top weapon")
      .field("_reforgeWeaponUpgradeController", &ReforgedWeaponsChanger::_reforgeWeaponUpgradeController, "the upgrade zone: weapon level");
  // The bound is strict: with weapomReforgerLvl 3 the reforger is off in build index 2 and stays
  // in 3.
  tl::reg::type<ReforgeActivator>("ReforgeActivator", "switches the reforger off below its build index")
      .field("_baseUtilitesLvlsUnlocking", &ReforgeActivator::_baseUtilitesLvlsUnlocking, "weapomReforgerLvl");
  using S = CameraShowUnlockedUtilites;
  // The ranks in these descriptions repeat the switch in targetForRank; a change to a case there
  // has to be carried over here by hand.
  tl::reg::type<S>("CameraShowUnlockedUtilites", "flies the camera to a facility that has just become available")
      .field("_baseUtilitesLvlsUnlocking", &S::_baseUtilitesLvlsUnlocking, "minometLvl: the level whose opening shows the launcher")
      .field("motoBike", &S::motoBike, "shown at rank 7")
      .field("reforger", &S::reforger, "shown at rank 3")
      .field("_valuteChanger", &S::_valuteChanger, "shown at rank 4, with the camera's own offset")
      .field("minomet", &S::minomet, "the rocket launcher's pay zone, shown when a pub purchase opens it")
      .field("sniperPost", &S::sniperPost, "the sniper post's pay zone, shown when a pub purchase opens it")
      .field("car", &S::car, "shown at rank 9")
      .field("sniperTowerOne", &S::sniperTowerOne, "shown at rank 10")
      .field("sniperTowerTwo", &S::sniperTowerTwo, "shown at rank 11");
  tl::reg::type<Timer>("Timer", "a facility's cooldown countdown, shown as mm:ss on the label of its object")
      .field("time", &Timer::time, "the time shown; replaced at start by the asset's cooldown left")
      .field("_timerScriptableObject", &Timer::_timerScriptableObject, "the facility's timer asset")
      .field("id", &Timer::id, "suffix of the saved key \"OpenedFirstTime\"");
  tl::reg::type<TimeFillingImage>("TimeFillingImage", "a gauge that fills as its timer's cooldown runs out")
      .field("timer", &TimeFillingImage::timer, "the timer")
      .field("image", &TimeFillingImage::image, "the gauge image")
      .field("_timerScriptableObject", &TimeFillingImage::_timerScriptableObject, "the same timer asset");
  tl::reg::type<PubLvlHandler>("PubLvlHandler", "a bought pub: its level, its units' spawn point and its fight ring")
      .field("pubID", &PubLvlHandler::pubID, "suffix of the saved key \"PubLvlPrefs\"")
      .field("fightRing", &PubLvlHandler::fightRing, "the fight ring, shown while the level is above 0")
      .field("spawnPoint", &PubLvlHandler::spawnPoint, "where the pub's units appear")
      .op("BuildFightRing", &PubLvlHandler::BuildFightRing);
  // The 2-unit travel is not a registered field, so the data can choose the axis but not the
  // distance.
  tl::reg::type<ArrowPubAnimator>("ArrowPubAnimator", "an arrow bobbing 2 units back and forth")
      .field("isForPub", &ArrowPubAnimator::isForPub, "along world X when set, else along Z");
}

}  // namespace facilities
