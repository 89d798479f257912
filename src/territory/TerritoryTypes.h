#pragma once

namespace territory {
// Makes the territory components nameable in level data.
void registerTerritoryTypes();
}  // namespace territory
