#pragma once
// Registration of the wallets with the level-data registry.
namespace game {
void registerEconomyTypes();
}
