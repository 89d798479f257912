#pragma once

namespace effects {

// Registers the scenery behaviours with the level-data registry (repeated calls do nothing).
void registerEffectsTypes();

}  // namespace effects
