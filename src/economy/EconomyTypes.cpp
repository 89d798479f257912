#include "economy/EconomyTypes.h"

#include "economy/LevelWallets.h"
#include "economy/MoneySystem.h"
#include "platform/data/Registry.h"

namespace game {

void registerEconomyTypes() {
  tl::reg::type<MoneySystem>("MoneySystem", "the framework's persistent wallet (\"PlayerMoney\")");
  tl::reg::type<MoneyManager>("MoneyManager", "the level's money wallet; starts at 0 in every level")
      .field("isGameDevMod", &MoneyManager::isGameDevMod, "development mode: the balance follows currentMoneyAmount")
      .field("currentMoneyAmount", &MoneyManager::currentMoneyAmount, "the balance forced in development mode")
      .field("collectableMoney", &MoneyManager::collectableMoney, "the level's collectable money object");
  tl::reg::type<GunMoneySystem>("GunMoneySystem", "the level's gun-money wallet; starts at 0 in every level")
      .field("isGameDevMod", &GunMoneySystem::isGameDevMod, "development mode: the balance follows currentMoneyAmount")
      .field("currentMoneyAmount", &GunMoneySystem::currentMoneyAmount, "the balance forced in development mode");
}

}  // namespace game
