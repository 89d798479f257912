#pragma once

namespace player {

// Registers the aura (toggle zones, buff, holder, pulse), the animation-set choice and the bone
// rebinding with the level-data registry.
void registerAuraTypes();

}  // namespace player
