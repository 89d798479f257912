#pragma once
// Registration of the services' component types with the level-data registry.
namespace game {
void registerServicesTypes();
}
