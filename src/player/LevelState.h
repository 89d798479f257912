#pragma once
// Whether the level has been won, as the leader's controls see it. The screen manager that owns
// the game state answers the question (the game wires it in once, when it registers its types);
// until then the level is never complete.
#include <functional>

namespace player {

using LevelCompleteQuery = std::function<bool()>;

// An empty query restores the default (never complete).
void setLevelCompleteQuery(LevelCompleteQuery query);
const LevelCompleteQuery& levelCompleteQuery();
bool isLevelComplete();

}  // namespace player
