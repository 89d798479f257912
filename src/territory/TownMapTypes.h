#pragma once
// Registration of the town map and the new-town pop-up with the level-data registry.
namespace territory {

void registerTownMapTypes();

}  // namespace territory
