#include "player/LevelState.h"

#include "platform/scene/Engine.h"

namespace player {

namespace {
LevelCompleteQuery& query() {
  static LevelCompleteQuery q;
  static bool registered = [] {
    tl::statics::registerReset("player::levelCompleteQuery", [] { query() = nullptr; });
    return true;
  }();
  (void)registered;
  return q;
}
}  // namespace

void setLevelCompleteQuery(LevelCompleteQuery q) { query() = std::move(q); }

bool isLevelComplete() {
  auto& q = query();
  return q && q();
}

}  // namespace player
