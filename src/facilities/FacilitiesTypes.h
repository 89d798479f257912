#pragma once
// Registration of the facilities' components and settings assets with the level-data registry.
namespace facilities {
void registerFacilitiesTypes();
}
