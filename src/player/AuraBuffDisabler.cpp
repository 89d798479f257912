/*
 * Rewrites the holder's rotation every frame with its roll set to zero.
 */
#include "player/AuraBuffDisabler.h"

namespace player {

void AuraBuffDisabler::onFrame() {
  const tl::Vec3 e = gameObject().euler();
  gameObject().setEuler(tl::Vec3(e.x, e.y, 0));
}

}  // namespace player
