#pragma once

namespace army {

// Registers the upgrade pads and the army's progress pieces with the level-data registry.
void registerUpgradeTypes();

}  // namespace army
