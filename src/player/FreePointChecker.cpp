/*
 * Marks a point busy when taken, and frees it once its bandit is gone.
 */
#include "player/FreePointChecker.h"

namespace player {

void FreePointChecker::take(tl::GameObject& bandit) {
  banditOnThisPoint = &bandit;
  isBusyPoint = true;
}

void FreePointChecker::onFrame() {
  if (!banditOnThisPoint) isBusyPoint = false;
}

}  // namespace player
