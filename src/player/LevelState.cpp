#include "player/LevelState.h"

namespace player {

namespace {
// Wiring rather than game state: set once when the game's types are registered, kept across
// engines and scenes.
LevelCompleteQuery& query() {
  static LevelCompleteQuery q;
  return q;
}
}  // namespace

void setLevelCompleteQuery(LevelCompleteQuery q) { query() = std::move(q); }

const LevelCompleteQuery& levelCompleteQuery() { return query(); }

bool isLevelComplete() {
  auto& q = query();
  return q && q();
}

}  // namespace player
