#pragma once
// Registration of the special attacks' components with the level-data registry.
namespace attacks {
void registerAttacksTypes();
}
