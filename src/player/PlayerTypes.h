#pragma once

namespace player {

// Registers the leader, health, damage-display, resurrection, base and camera components with
// the level-data registry (repeated calls do nothing).
void registerPlayerTypes();

}  // namespace player
