#pragma once
// The facts that components of many folders read, kept low so that reading them needs no
// include of their owner: the game state, and the flags that hold for one level load. Each has
// one owner that sets it (named below), which keeps its old name as a reference to the fact
// here; everyone else only reads.
#include <cstdint>

#include "framework/LevelFlag.h"

namespace game {

// The state of the game: most gameplay acts only in `Game`. Set by the level's `UIManager` and
// the win checks; it survives scene loads.
enum class GameState : int32_t { None = 0, Menu = 1, PreGame = 2, Game = 3, LevelComplete = 4, LevelFailed = 5 };
inline GameState currentGameState = GameState::None;

// A pub has been bought since this level scene was loaded (owner: the pubs'
// `PubUnlockController`).
inline LevelFlag pubBoughtInThisLoad;

// The unit-count upgrades of the current level are maxed (owner: the army's
// `UnitsCountupgradeSystem`).
inline bool countUpgradesMaxed = false;

}  // namespace game
