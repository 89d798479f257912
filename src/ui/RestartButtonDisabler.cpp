/*
 * Compares the active scene's build index with the town borders once, at start, and switches the
 * button's object off on a match.
 */
#include "ui/RestartButtonDisabler.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace game {

// Borders of 5 and 10 hide it at 5, 6, 10 and 11.
bool RestartButtonDisabler::hiddenAt(int b, const RefreshCitiesLvls& towns) {
  return b == towns.firstTownLvl || b == towns.secondTownLvl || b == towns.firstTownLvl + 1 ||
         b == towns.secondTownLvl + 1;
}

void RestartButtonDisabler::onStart() {
  if (!_refreshCitiesLvls) {
    tl::log::warning("RestartButtonDisabler on '" + gameObject().name() + "': _refreshCitiesLvls is not set");
    return;
  }
  if (hiddenAt(engine().activeBuildIndex(), *_refreshCitiesLvls)) gameObject().setActive(false);
}

}  // namespace game
