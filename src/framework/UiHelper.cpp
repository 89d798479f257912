/*
 * Runs the UI hit test into one shared list, cleared before the engine check, so without an engine
 * or scene the result is empty rather than the last call's hits. IsOnUi refills that same list.
 */
#include "framework/UiHelper.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace game {

std::vector<tl::UiHit> UiHelper::results;

namespace {
const bool registered = [] {
  tl::statics::registerReset("UiHelper.results", [] { UiHelper::resetStatics(); });
  return true;
}();
}  // namespace

const std::vector<tl::UiHit>& UiHelper::RaycastMouse() {
  results.clear();
  tl::Engine* engine = tl::Engine::currentOrNull();
  if (!engine || !engine->hasScene()) return results;
  const tl::Vec2 pointer = tl::Input::of(*engine).pointerPosition();
  tl::raycastUi(engine->scene(), pointer, results);
  return results;
}

bool UiHelper::IsOnUi() {
  for (const tl::UiHit& hit : RaycastMouse())
    if (hit.valid()) return true;
  return false;
}

}  // namespace game
