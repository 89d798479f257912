#pragma once
// Registration of the wallets with the level-data registry.
namespace game {
void registerEconomyTypes();
// The guns: dropped and barrel guns, the gun backpack, the chest and the barrels.
void registerGunLootTypes();
// The money-for-guns exchanger and the loose guns.
void registerExchangeTypes();
}
