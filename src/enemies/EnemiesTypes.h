#pragma once

namespace enemies {
// Makes the enemy components nameable in level data.
void registerEnemiesTypes();
}  // namespace enemies
