/*
 * Runs the active state's updates and switches states through a delayed routine. SetState() exits
 * the old state and starts enterAfter(), which makes the new state active once the wait ends.
 */
#include "framework/StateMachine.h"

#include "platform/core/Log.h"

namespace game {

void StateMachine::onCreate() {
  for (const StateData& entry : states) {
    stateDict[entry.Name] = entry;
    if (State* s = entry.Component.tryGet()) s->stateMachine = this;
  }
}

void StateMachine::onFrame() {
  if (State* s = activeState.tryGet()) s->StateUpdate();
}

void StateMachine::onPhysicsStep() {
  if (State* s = activeState.tryGet()) s->StateFixedUpdate();
}

void StateMachine::SetState(const std::string& state, float waitTime) {
  auto it = stateDict.find(state);
  if (it == stateDict.end()) {
    tl::log::error("State does not exist");
    return;
  }
  if (it->second.Component == activeState && activeState) return;
  // Changes at once, so during the wait the name is already the new state's while activeState is
  // still the old one.
  activeStateName = state;
  if (State* s = activeState.tryGet()) s->StateExit();
  // A newer request replaces an entry still waiting.
  if (pendingEntry) stopRoutine(pendingEntry);
  pendingEntry = startRoutine(enterAfter(waitTime, it->second.Component), "state entry");
}

tl::Routine StateMachine::enterAfter(double waitTime, tl::Ref<State> next) {
  co_await tl::waitSeconds(waitTime);
  pendingEntry = {};
  activeState = next;
  if (State* s = next.tryGet()) s->StateEnter();
}

}  // namespace game
