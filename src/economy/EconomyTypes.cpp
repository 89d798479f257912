/*
 * Describes the economy components to the level-data registry: a type name, a help text and, for
 * each exposed field, a name, a member pointer and its help. registerEconomyTypes runs the
 * gun-loot and exchange groups, then adds the wallets, dollars, money backpack and pick-up sounds
 * itself. The two guns with the same loot fields go through one template, so those fields are
 * listed once. The registered names are separate strings, so renaming a class or member in C++
 * does not rename it here.
 */
#include "economy/EconomyTypes.h"

#include "economy/AudioPickUpSoundManager.h"
#include "economy/BarrelEnabler.h"
#include "economy/BarrelGunDrop.h"
#include "economy/BarrelRotator.h"
#include "economy/BarrelSystemActivator.h"
#include "economy/ChestGunsHandler.h"
#include "economy/GunBackPackController.h"
#include "economy/GunLootController.h"
#include "economy/ExchangedGunLoot.h"
#include "economy/LootExchangeController.h"
#include "economy/LootHandler.h"
#include "economy/ValuteChanger.h"
#include "economy/ValuteExchangerActivator.h"
#include "economy/DollarAnimator.h"
#include "economy/DollarMoving.h"
#include "economy/LevelWallets.h"
#include "economy/MoneyBackPackController.h"
#include "economy/TriggerDollarHandler.h"
#include "platform/audio/SoundSource.h"
#include "economy/MoneySystem.h"
#include "platform/data/Registry.h"
#include "platform/render/Effects.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

using S = AudioPickUpSoundManager;

// Registers the fields both kinds of gun have in common and returns the builder, so that a caller
// can chain fields of its own.
template <class T>
tl::reg::TypeBuilder<T> gunPickUp(const std::string& name, const std::string& help) {
  // GunLootController inherits these members, so &T::addingMoneyAmount has the type of a pointer
  // into its base. The casts turn it into a pointer to a member of T, the type being registered.
  return tl::reg::type<T>(name, help)
      .field("addingMoneyAmount", static_cast<int T::*>(&T::addingMoneyAmount), "gun money it adds when taken")
      .field("scaleValue", static_cast<float T::*>(&T::scaleValue), "uniform scale it grows to when dropped")
      .field("_layerMask", static_cast<tl::LayerMask T::*>(&T::_layerMask), "layers searched for the leader within 3 units on landing")
      .field("isLootable", static_cast<bool T::*>(&T::isLootable), "may be taken now (set on landing)");
}

}  // namespace

// A caller that runs registerEconomyTypes gets this group with it and need not call it separately.
void registerGunLootTypes() {
  // The model field is chained here and not in the template, since BarrelGunDrop is registered
  // without one.
  gunPickUp<GunLootController>("GunLootController",
                               "the gun a player-side fighter carries: dropped when the fighter dies, taken by the leader")
      .field("gun", &GunLootController::gun, "the gun model shown once dropped");
  gunPickUp<BarrelGunDrop>("BarrelGunDrop", "a gun thrown from a burst barrel, taken by the leader");
  // The 5 and the 0.4 in these texts are written by hand and have to follow kGunMoneyPerModel and
  // kSlideBack.
  tl::reg::type<GunBackPackController>("GunBackPackController", "gun models on the leader's back: one per 5 gun money")
      .field("moneyBackPack", &GunBackPackController::moneyBackPack, "the money-pack stack; without a pack shown the guns sit 0.4 forward");
  using C = ChestGunsHandler;
  // The 20 and the build index 3 are copies of kCapacity and kFirstLevelWithChest, so changing a
  // constant leaves these texts behind. The stored count is not a field: opening() loads it from
  // the saved state.
  tl::reg::type<C>("ChestGunsHandler", "the chest: stores up to 20 guns for a later level (build index 3 on, after a pub purchase)")
      .field("chest", &C::chest, "the chest model")
      .field("glow", &C::glow, "glows while the chest holds guns from an earlier level")
      .field("gun", &C::gun, "token thrown from the leader into the chest")
      .field("_image", &C::_image, "indicator faded in while storing")
      .field("textForSavingGuns", &C::textForSavingGuns, "hint shown while the chest can take guns")
      .field("_audioSource", &C::_audioSource, "store and take-out sound")
      .field("gunsNumber", &C::gunsNumber, "label showing \"{stored}/20\"");
  // This isLootable has another meaning than the guns' field of the same name: there it says the
  // gun may be taken now, here that the barrel is still to be released.
  tl::reg::type<BarrelSystemActivator>("BarrelSystemActivator", "shows a base's barrel group once the base is conquered")
      .field("_conquerBaseContoller", &BarrelSystemActivator::_conquerBaseContoller, "the base")
      .field("barrel", &BarrelSystemActivator::barrel, "the barrel group, hidden until the base falls")
      .field("isLootable", &BarrelSystemActivator::isLootable, "the barrel has not been released yet (false: never)");
  tl::reg::type<BarrelEnabler>("BarrelEnabler", "trigger before a barrel: the leader walking in sets it rolling toward the leader")
      .field("_barrelRotator", &BarrelEnabler::_barrelRotator, "the barrel (inactive until then)");
  using R = BarrelRotator;
  tl::reg::type<R>("BarrelRotator", "a barrel rolling toward the leader that bursts into guns")
      .field("speed", &R::speed, "units a second")
      .field("speedRotation", &R::speedRotation, "spin, degrees a second")
      .field("timeToBlow", &R::timeToBlow, "seconds from its start to the burst")
      .field("_particleSystem", &R::_particleSystem, "the burst")
      .field("gun", &R::gun, "template of the guns thrown (BarrelGunDrop)")
      .field("numberOfGuns", &R::numberOfGuns, "guns thrown by the burst");
  // LootHandler declares no data, so the type is registered with a name and a help text alone.
  tl::reg::type<LootHandler>("LootHandler", "marks loot in the level data; no behaviour");
}

// The pay zone and the stack work as a pair: guns made by the one become children of the other.
// The stack pays for every child it has, so an object placed under it in the level data counts as
// a gun too.
void registerExchangeTypes() {
  using V = ValuteChanger;
  tl::reg::type<V>("ValuteChanger", "the exchanger's pay zone: after a release inside, 10 money become one stacked gun every 0.06 s")
      .field("moneySucker", &V::moneySucker, "kept for the level data, read by nothing")
      .field("fillUpgradeImage", &V::fillUpgradeImage, "indicator faded in while exchanging")
      .field("gun", &V::gun, "the gun put on the stack (a model only)")
      .field("dollar", &V::dollar, "the token flying from the leader to the zone")
      .field("moneySpendingSound", &V::moneySpendingSound, "played with each token")
      .field("storeGunsPoint", &V::storeGunsPoint, "the stack (LootExchangeController); stacked guns become its children")
      .field("gunsConveer", &V::gunsConveer, "the conveyor end where each gun is made");
  tl::reg::type<ValuteExchangerActivator>("ValuteExchangerActivator",
                                          "shows the exchanger after a pub purchase once the army rank count reaches rankLvlToActivate")
      .field("valuteChanger", &ValuteExchangerActivator::valuteChanger, "the exchanger")
      .field("rankLvlToActivate", &ValuteExchangerActivator::rankLvlToActivate, "army rank count that opens it");
  // The amount is multiplied by the number of stacked guns in collect(): at the default of 5,
  // three guns pay 15.
  tl::reg::type<LootExchangeController>("LootExchangeController", "the exchanger's stack: the leader walking in collects every stacked gun")
      .field("paymentNumber", &LootExchangeController::paymentNumber, "gun money per stacked gun")
      .field("gunpickUpSound", &LootExchangeController::gunpickUpSound, "played when guns are collected");
  // The class declares this member itself, so its pointer needs none of the casts used in
  // gunPickUp.
  tl::reg::type<ExchangedGunLoot>("ExchangedGunLoot", "a single gun lying in the level, taken by the leader stepping on it")
      .field("addingMoneyAmount", &ExchangedGunLoot::addingMoneyAmount, "gun money it is worth");
}

void registerEconomyTypes() {
  registerGunLootTypes();
  registerExchangeTypes();
  // Kept apart from the two level wallets below, whose onCreate sets their balances to 0.
  tl::reg::type<MoneySystem>("MoneySystem", "the framework's persistent wallet (\"PlayerMoney\")");
  // The balance is a static member and not a field. Level data can set it only through the
  // development mode, where onFrame copies currentMoneyAmount into it.
  tl::reg::type<MoneyManager>("MoneyManager", "the level's money wallet; starts at 0 in every level")
      .field("isGameDevMod", &MoneyManager::isGameDevMod, "development mode: the balance follows currentMoneyAmount")
      .field("currentMoneyAmount", &MoneyManager::currentMoneyAmount, "the balance forced in development mode")
      .field("collectableMoney", &MoneyManager::collectableMoney, "the level's collectable money object");
  // The field names match those of MoneyManager but belong to separate members, so each wallet is
  // forced by its own component.
  tl::reg::type<GunMoneySystem>("GunMoneySystem", "the level's gun-money wallet; starts at 0 in every level")
      .field("isGameDevMod", &GunMoneySystem::isGameDevMod, "development mode: the balance follows currentMoneyAmount")
      .field("currentMoneyAmount", &GunMoneySystem::currentMoneyAmount, "the balance forced in development mode");
  // There is nothing to set in the level data: the worth is the constant kWorth, which the 5 in
  // the text has to follow, and the target arrives at run time through setPlayer.
  tl::reg::type<DollarMoving>("DollarMoving", "a collectable dollar: flies to the leader once sent, worth 5");
  // The landing move it waits for is handed over at run time through waitFor, so it is not listed
  // as a field.
  tl::reg::type<DollarAnimator>("DollarAnimator", "a dollar's hop, bob and spin; jumps to the leader on a win");
  tl::reg::type<TriggerDollarHandler>("TriggerDollarHandler", "a one-off pick-up of money and gun money")
      .field("addinMoneyAmount", &TriggerDollarHandler::addinMoneyAmount, "money it gives")
      .field("gunMoney", &TriggerDollarHandler::gunMoney, "gun money it gives");
  tl::reg::type<MoneyBackPackController>("MoneyBackPackController", "money packs on the leader's back: one per 10 dollars");
  // S is the alias for this same class, declared in the unnamed namespace above.
  tl::reg::type<AudioPickUpSoundManager>("AudioPickUpSoundManager", "pick-up sounds, played from the main camera's sound source")
      .field("pickupMoneySound", &S::pickupMoneySound, "played for money")
      .field("pickupWeaponSound", &S::pickupWeaponSound, "played for guns");
}

}  // namespace game
