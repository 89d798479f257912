#pragma once
// Registration of the screens' component types (and the town borders asset they read) with the
// level-data registry.
namespace game {
void registerScreenTypes();
}
