/*
 * Passes the engine's frame time to the component's own updater list.
 */
#include "persistence/TimeServiceMono.h"

#include "platform/scene/Engine.h"

namespace game {

void TimeServiceMono::onFrame() { _timeService.UpdateFromMono(engine().time().deltaTime()); }

}  // namespace game
