#include "facilities/PubLvlHandler.h"

#include "framework/SavedState.h"
#include "platform/scene/GameObject.h"

namespace facilities {

void PubLvlHandler::SetPubLvl(int value) {
  pubLvl = value;
  game::savedState().set(pubLvlPrefsID, pubID, value);
}

void PubLvlHandler::BuildFightRing() {
  SetPubLvl(pubLvl + 1);
  showRing();
}

void PubLvlHandler::onCreate() { pubLvl = 0; }

void PubLvlHandler::onStart() { showRing(); }

void PubLvlHandler::showRing() {
  if (fightRing) fightRing->setActive(pubLvl > 0);
}

}  // namespace facilities
