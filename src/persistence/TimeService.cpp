/*
 * Keeps a list of unowned updater pointers and calls them in registration order; an object
 * registered twice is updated twice per pass.
 */
#include "persistence/TimeService.h"

#include <algorithm>

namespace game {

void TimeService::Register(IUpdater& updater) { _list.push_back(&updater); }

void TimeService::UnRegister(IUpdater& updater) {
  auto it = std::find(_list.begin(), _list.end(), &updater);
  if (it != _list.end()) _list.erase(it);
}

void TimeService::UpdateFromMono(float deltaTime) {
  for (size_t i = 0; i < _list.size(); ++i) _list[i]->OnUpdate(deltaTime);
}

}  // namespace game
