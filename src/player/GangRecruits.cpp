#include "player/GangRecruits.h"

#include <vector>

#include "platform/core/Log.h"
#include "player/PlayerManager.h"

namespace player {

void GangRecruits::onFrame() {
  setEnabled(false);  // once
  PlayerManager* manager = gang.tryGet();
  if (!manager) {
    tl::log::warning("GangRecruits on " + gameObject().path() + " has no gang to join");
    return;
  }
  // Joining moves them out from under this object, so take the list first.
  const std::vector<tl::GameObject*> bandits = gameObject().children();
  for (size_t i = 0; i < bandits.size(); ++i) {
    if (i == 0) manager->TakeHeadBandit(*bandits[i]);
    else manager->AddNewPlayerBandit(*bandits[i]);
  }
}

}  // namespace player
