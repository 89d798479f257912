#pragma once

namespace army {

// Registers the army spawner with the level-data registry (repeated calls do nothing).
void registerArmyGrowthTypes();

}  // namespace army
