#pragma once
// The two facts of the home that open the chest and the exchanger: whether a pub has been bought
// in this load of the level, and the army rank count (completed unit-count upgrades).
namespace tl {
class GameObject;
}

namespace game::loot_gates {

// True once a pub has been bought since the level scene was loaded (the pubs' own flag, which
// pub 0 clears when its level loads and a completed pub purchase sets).
bool pubBoughtInThisLoad();
void setPubBoughtInThisLoad(bool bought);

// The army rank count. It is saved the moment it changes, so the saved value is the live one.
int armyRankCount();

}  // namespace game::loot_gates
