#pragma once

namespace player {

// Registers the army's soldiers, the attack zone, the attack button, the battle cries and the
// base order with the level-data registry (repeated calls do nothing).
void registerArmyTypes();

}  // namespace player
