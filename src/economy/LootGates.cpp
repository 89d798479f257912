/*
 * Passes both facts through from where they are kept, holding no copy; with no rank count saved,
 * the answer is 0.
 */
#include "economy/LootGates.h"

#include "facilities/PubUnlockController.h"
#include "framework/SavedState.h"

namespace game::loot_gates {

bool pubBoughtInThisLoad() { return facilities::PubUnlockController::isUnlockedPub; }
void setPubBoughtInThisLoad(bool bought) { facilities::PubUnlockController::isUnlockedPub = bought; }

int armyRankCount() { return savedState().get(keys::UpgradeCountTime, 0); }

}  // namespace game::loot_gates
