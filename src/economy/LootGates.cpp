/*
 * Thin accessors over a shared in-memory flag and a saved count, which reads as 0 when nothing is
 * stored.
 */
#include "economy/LootGates.h"

#include "framework/SavedState.h"
#include "framework/SharedFacts.h"

namespace game::loot_gates {

bool pubBoughtInThisLoad() { return game::pubBoughtInThisLoad; }
void setPubBoughtInThisLoad(bool bought) { game::pubBoughtInThisLoad = bought; }

int armyRankCount() { return savedState().get(keys::UpgradeCountTime, 0); }

}  // namespace game::loot_gates
