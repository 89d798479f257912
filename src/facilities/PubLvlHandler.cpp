/*
 * Keeps a pub's level, its saved key and its fight ring in step: BuildFightRing raises the level
 * through SetPubLvl, then showRing applies it.
 */
#include "facilities/PubLvlHandler.h"

#include "framework/SavedState.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace facilities {

// Leaves the ring as it is; showRing must follow, as in BuildFightRing.
void PubLvlHandler::SetPubLvl(int value) {
  pubLvl = value;
  game::savedState().set(pubLvlPrefsID, pubID, value);
}

void PubLvlHandler::BuildFightRing() {
  SetPubLvl(pubLvl + 1);
  showRing();
}

void PubLvlHandler::onCreate() { pubLvl = 0; }

void PubLvlHandler::onStart() {
  if (!fightRing) tl::log::warning("PubLvlHandler on '" + gameObject().path() + "': fightRing is not set");
  if (!spawnPoint) tl::log::warning("PubLvlHandler on '" + gameObject().path() + "': spawnPoint is not set");
  showRing();
}

void PubLvlHandler::showRing() {
  if (fightRing) fightRing->setActive(pubLvl > 0);
}

}  // namespace facilities
