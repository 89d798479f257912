/*
 * Turns a delay into a coroutine that suspends and then calls back through one guard. Binding
 * takes the owner's life token before the wait, so the guard can tell afterwards whether the owner
 * still lives.
 */
#include "framework/WaitSystem.h"

#include "platform/scene/Engine.h"

namespace game {

WaitSystem::Bound WaitSystem::bind(const tl::Object* owner, Callback callback) {
  return Bound{owner, owner ? owner->lifeToken() : nullptr, std::move(callback)};
}

tl::RoutineHandle WaitSystem::WaitRoutine(float seconds, const tl::Object* owner, Callback callback) {
  return startRoutine(waitSecondsThenCall(seconds, bind(owner, std::move(callback))), "WaitRoutine");
}

tl::RoutineHandle WaitSystem::WaitFrameRoutine(const tl::Object* owner, Callback callback) {
  return startRoutine(waitFrameThenCall(bind(owner, std::move(callback))), "WaitFrameRoutine");
}

// Bound comes by value so the coroutine frame owns it; a reference could dangle once the routine
// suspends.
tl::Routine WaitSystem::waitSecondsThenCall(double seconds, Bound bound) {
  co_await tl::waitSeconds(seconds);
  guardedCall(bound);
}

tl::Routine WaitSystem::waitFrameThenCall(Bound bound) {
  co_await tl::nextFrame();
  guardedCall(bound);
}

void WaitSystem::guardedCall(const Bound& bound) {
  if (!bound.owner || !bound.callback || !bound.life || !bound.life->alive) return;
  tl::Engine::guarded(bound.owner, "wait callback", bound.callback);
}

}  // namespace game
