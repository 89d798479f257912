#include "economy/EconomyTypes.h"

#include "economy/AudioPickUpSoundManager.h"
#include "economy/DollarAnimator.h"
#include "economy/DollarMoving.h"
#include "economy/LevelWallets.h"
#include "economy/MoneyBackPackController.h"
#include "economy/TriggerDollarHandler.h"
#include "platform/audio/SoundSource.h"
#include "economy/MoneySystem.h"
#include "platform/data/Registry.h"

namespace game {

namespace {

using S = AudioPickUpSoundManager;
using PathField = std::string S::*;
using ClipField = std::shared_ptr<const tl::SoundClip> S::*;

template <PathField path>
std::string clipPath(const S& s) {
  return s.*path;
}
template <PathField pathField, ClipField clip>
void loadClip(S& s, const std::string& path, const std::string& file) {
  s.*pathField = path;
  s.*clip = file.empty() ? nullptr : s.engine().moduleOrAdd<tl::AudioModule>().clip(file);
}
template <PathField pathField, ClipField clip>
void copyClip(const S& from, S& to) {
  to.*pathField = from.*pathField;
  to.*clip = from.*clip;
}

}  // namespace

void registerEconomyTypes() {
  tl::reg::type<MoneySystem>("MoneySystem", "the framework's persistent wallet (\"PlayerMoney\")");
  tl::reg::type<MoneyManager>("MoneyManager", "the level's money wallet; starts at 0 in every level")
      .field("isGameDevMod", &MoneyManager::isGameDevMod, "development mode: the balance follows currentMoneyAmount")
      .field("currentMoneyAmount", &MoneyManager::currentMoneyAmount, "the balance forced in development mode")
      .field("collectableMoney", &MoneyManager::collectableMoney, "the level's collectable money object");
  tl::reg::type<GunMoneySystem>("GunMoneySystem", "the level's gun-money wallet; starts at 0 in every level")
      .field("isGameDevMod", &GunMoneySystem::isGameDevMod, "development mode: the balance follows currentMoneyAmount")
      .field("currentMoneyAmount", &GunMoneySystem::currentMoneyAmount, "the balance forced in development mode");
  tl::reg::type<DollarMoving>("DollarMoving", "a collectable dollar: flies to the leader once sent, worth 5");
  tl::reg::type<DollarAnimator>("DollarAnimator", "a dollar's hop, bob and spin; jumps to the leader on a win");
  tl::reg::type<TriggerDollarHandler>("TriggerDollarHandler", "a one-off pick-up of money and gun money")
      .field("addinMoneyAmount", &TriggerDollarHandler::addinMoneyAmount, "money it gives")
      .field("gunMoney", &TriggerDollarHandler::gunMoney, "gun money it gives");
  tl::reg::type<MoneyBackPackController>("MoneyBackPackController", "money packs on the leader's back: one per 10 dollars");
  tl::reg::type<AudioPickUpSoundManager>("AudioPickUpSoundManager", "pick-up sounds, played from the main camera's sound source")
      .asset("pickupMoneySound", "sound", clipPath<&S::pickupMoneySoundFile>, loadClip<&S::pickupMoneySoundFile, &S::pickupMoneySound>,
             copyClip<&S::pickupMoneySoundFile, &S::pickupMoneySound>, "played for money")
      .asset("pickupWeaponSound", "sound", clipPath<&S::pickupWeaponSoundFile>,
             loadClip<&S::pickupWeaponSoundFile, &S::pickupWeaponSound>,
             copyClip<&S::pickupWeaponSoundFile, &S::pickupWeaponSound>, "played for guns");
}

}  // namespace game
