#pragma once
// Registers the tutorial hints of the first levels.
namespace game {
void registerTutorialTypes();
}
