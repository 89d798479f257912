// Level data of the upgrade pads and of the army's progress (ranks, weapon tiers, skins).
#include "army/UpgradeTypes.h"

#include "army/AddedUnitsTextShow.h"
#include "army/CapacityTextShower.h"
#include "army/IconLadder.h"
#include "army/LockVehicleUpgradeImageEnabler.h"
#include "army/PopUpRanksManager.h"
#include "army/RankInfoShower.h"
#include "army/SkinZirazManager.h"
#include "army/UnitLvlTextShower.h"
#include "army/UnitLvlUpgradeSystem.h"
#include "army/UnitsCountupgradeSystem.h"
#include "army/VehicleButtonsManager.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "army/WeaponStatsApplier.h"
#include "army/WeaponsUnitsHandler.h"
#include "platform/audio/SoundSource.h"
#include "platform/data/Registry.h"
#include "platform/render/Effects.h"
#include "platform/ui/Graphics.h"
#include "player/PlayerAIController.h"

namespace army {

namespace {

// Retypes a pointer to an UpgradePad member as a pointer to the same member of T. Writing
// &T::moneySucker would not do this, because the type of a member's address names the class that
// declares it, which is still UpgradePad. T has to derive from UpgradePad or the cast does not
// compile.
template <class T, class F>
F T::*own(F UpgradePad::*member) {
  return static_cast<F T::*>(member);
}

// Registers pad type T with the three fields it inherits from UpgradePad, then hands the builder
// back so that the caller can chain the pad's own fields. A field added to UpgradePad for level
// data belongs here once, not in the three registrations below.
template <class T>
tl::reg::TypeBuilder<T> pad(const std::string& name, const std::string& help) {
  auto b = tl::reg::type<T>(name, help);
  b.field("moneySucker", own<T>(&UpgradePad::moneySucker), "particles while paying")
      .field("fillUpgradeImage", own<T>(&UpgradePad::fillUpgradeImage), "the pad's fill gauge")
      .field("moneySpendingSound", own<T>(&UpgradePad::moneySpendingSound), "played with every token");
  return b;
}

// Does for IconLadder what pad() does for UpgradePad, with the cast written out because own()
// accepts members of UpgradePad alone. Nothing is returned, so a ladder that gains a field of its
// own needs a different registration.
template <class T>
void ladder(const std::string& name, const std::string& help) {
  tl::reg::type<T>(name, help).field("fillingImage", static_cast<tl::Ref<tl::Image> T::*>(&IconLadder::fillingImage),
                                     "the gauge whose emptying steps the ladder");
}

}  // namespace

// Registers each type under a quoted name that has to stay equal to the string its typeName()
// returns. The compiler checks the member pointers but not the quoted names, so a renamed member
// still compiles while its old string stays behind.
void registerUpgradeTypes() {
  static bool done = false;
  if (done) return;
  // Set before the first registration, so a second call, even one made while the first is still
  // running, returns without registering a name twice.
  done = true;
  pad<UnitsCountupgradeSystem>("UnitsCountupgradeSystem", "the unit-count upgrade pad (money)")
      .field("dollar", &UnitsCountupgradeSystem::dollar, "the token carried into the pad")
      .field("textMoney", &UnitsCountupgradeSystem::textMoney, "the price label")
      .field("textMaxUpgradeForLvl", &UnitsCountupgradeSystem::textMaxUpgradeForLvl,
             "shown instead of the price once this level's count upgrades are used up");
  pad<UnitLvlUpgradeSystem>("UnitLvlUpgradeSystem", "the unit-level upgrade pad (gun money)")
      .field("guns", &UnitLvlUpgradeSystem::guns, "tokens: one of them flies in every 0.25 s, scaled up 12 times")
      .field("priceText", &UnitLvlUpgradeSystem::priceText, "the price label the army spawner fills when it names none");
  // With the default rankLvlUnlock of 6 the pad opens at an army rank count of 5, since 5 > 4, and
  // stays gated at 4.
  pad<VehicleCountUpgradeSystem>("VehicleCountUpgradeSystem", "a vehicle upgrade pad (gun money)")
      .field("dollar", &VehicleCountUpgradeSystem::dollar, "the token carried into the pad")
      .field("wheelImage", &VehicleCountUpgradeSystem::wheelImage, "the vehicle icon: dim while open, full once bought")
      .field("vehiclePrice", &VehicleCountUpgradeSystem::vehiclePrice, "the price label, shown while the pad is open")
      .field("rankLvlUnlock", &VehicleCountUpgradeSystem::rankLvlUnlock, "open while the army rank count is above this - 2");
  // Registered without fields because its list of pads is gathered at run time, one frame after
  // start.
  tl::reg::type<VehicleButtonsManager>("VehicleButtonsManager", "parent of the vehicle pads: only the last active one takes payment");
  // The lock carries its own rankLvlUnlock, separate from the pad's. Give a pad and its lock the
  // same number, or the lock disappears at a different rank from the one that opens the pad.
  tl::reg::type<LockVehicleUpgradeImageEnabler>("LockVehicleUpgradeImageEnabler", "the vehicle pads' lock, hidden once the rank allows them")
      .field("rankLvlUnlock", &LockVehicleUpgradeImageEnabler::rankLvlUnlock, "hidden once the army rank count is above this - 2");
  tl::reg::type<CapacityTextShower>("CapacityTextShower", "\"CAPACITY n\" on its own label: the unlocked squad positions")
      .field("countImageIcon", &CapacityTextShower::countImageIcon, "hidden once every squad position is unlocked")
      .field("textMaxObj", &CapacityTextShower::textMaxObj, "shown once every squad position is unlocked");

  ladder<RankIconsManager>("RankIconsManager", "the rank icons (its children); saved as \"RankIcon\"");
  ladder<WeaponIconsController>("WeaponIconsController", "the weapon icons (its children); saved as \"WeaponIcon\"");
  tl::reg::type<RankInfoShower>("RankInfoShower", "child i shown while the rank ladder stands at icon i + 1");
  tl::reg::type<PopUpRanksManager>("PopUpRanksManager", "the new-rank pop-up; the game pauses while it is open")
      .field("popUpUIImage", &PopUpRanksManager::popUpUIImage, "the pop-up")
      .op("PopUpZirazNextRank", &PopUpRanksManager::PopUpZirazNextRank);
  tl::reg::type<AddedUnitsTextShow>("AddedUnitsTextShow", "\"+ n\": the squad positions the last count upgrade added")
      .field("text", &AddedUnitsTextShow::text, "the label");
  tl::reg::type<UnitLvlTextShower>("UnitLvlTextShower", "\"LVL n\" on its own label: the unit level counted from 1");
  tl::reg::type<SkinZirazManager>("SkinZirazManager", "shows the child at the army rank count (the last past the end)");
  // The taken-weapon flag is left out on purpose of level data: it is run-time state that begins
  // as false for a new unit and changes through SetIsTakenWeapon.
  tl::reg::type<WeaponsUnitsHandler>("WeaponsUnitsHandler", "an army unit's weapon models, one per weapon tier")
      .field("weapons", &WeaponsUnitsHandler::weapons, "the weapon models");
  // The members start at 1 second and 15 hit points, which comes to 15 hit points a second for a
  // model that keeps both.
  tl::reg::type<WeaponStatsApplier>("WeaponStatsApplier", "a weapon model's damage and interval, given to its unit when first shown")
      .field("_playerAIController", &WeaponStatsApplier::_playerAIController, "the unit's controller")
      .field("timeBetweenAttacks", &WeaponStatsApplier::timeBetweenAttacks, "seconds between shots")
      .field("weaponDamage", &WeaponStatsApplier::weaponDamage, "hit points a shot removes");
  // Kept apart from the stats, so a model's sound can be set without touching its damage or
  // interval.
  tl::reg::type<WeaponSoundSetter>("WeaponSoundSetter", "a weapon model's shot sound, given to its unit when first shown")
      .field("shootSound", &WeaponSoundSetter::shootSound, "the shot's sound")
      .field("_audioSource", &WeaponSoundSetter::_audioSource, "the unit's shooting sound source");
}

}  // namespace army
