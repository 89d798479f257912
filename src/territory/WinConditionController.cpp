/*
 * Collects the bases below this object at start and, after each frame, raises AllowToUseFlag as
 * long as all of them are conquered. The hook is static and outlives any one controller, so it is
 * reset both through the statics registry and whenever a controller is created.
 */
#include "territory/WinConditionController.h"

#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "territory/ConquerBaseContoller.h"

namespace territory {

game::StaticHook<void()> WinConditionController::AllowToUseFlag;

namespace {
// The constant exists for its initializer, which registers the reset during static initialization
// without anyone having to call it.
const bool registered = [] {
  tl::statics::registerReset("WinConditionController.AllowToUseFlag",
                             [] { WinConditionController::AllowToUseFlag.reset([] {}); });
  return true;
}();

using State = game::GameState;
}  // namespace

void WinConditionController::onCreate() { AllowToUseFlag.reset([] {}); }

void WinConditionController::onStart() {
  _conquerBaseContollers.clear();
  for (tl::GameObject* child : gameObject().children()) {
    auto* base = child->getComponent<ConquerBaseContoller>();
    if (!base)
      tl::log::warning(child->path() + ": a child of the WinConditionController that is not a base can never be conquered, "
                                       "so the flag never opens");
    // A child without a base is stored as an empty reference on purpose: it keeps the check below
    // false.
    _conquerBaseContollers.emplace_back(base);
  }
  if (_conquerBaseContollers.empty())
    tl::log::warning(gameObject().path() + ": WinConditionController has no bases below it; the flag opens at once");
}

void WinConditionController::onAfterFrame() {
  // Returning here leaves isWon as the last check set it.
  if (game::currentGameState == State::LevelFailed) return;
  bool all = true;
  for (const auto& base : _conquerBaseContollers) {
    // A base destroyed with its object reads as not conquered, as does a child without one.
    const ConquerBaseContoller* b = base.tryGet();
    if (!b || !b->IsConquered()) {
      all = false;
      break;
    }
  }
  isWon = all && game::currentGameState != State::LevelFailed;
  if (isWon) AllowToUseFlag();
}

}  // namespace territory
