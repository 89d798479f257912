#pragma once
// Switches between named state components, optionally after a delay. The old state keeps its
// per-frame and physics calls until the new one enters.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace game {

class StateMachine;

class State : public tl::Component {
 public:
  StateMachine* stateMachine = nullptr;  // set by the owning machine; not level data
  virtual void StateEnter() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateFixedUpdate() = 0;
  virtual void StateExit() = 0;
};

struct StateData {
  std::string Name;
  tl::Ref<State> Component;
};

class StateMachine final : public tl::Component {
 public:
  std::string_view typeName() const override { return "StateMachine"; }

  // Level data: the named states (a later entry of the same name replaces an earlier one).
  std::vector<StateData> states;

  // Exits the active state now and enters `state` after `waitTime` seconds of game time (next
  // frame at the earliest). An unknown name is an error; the active state again does nothing.
  void SetState(const std::string& state, float waitTime);
  const std::string& ActiveStateName() const { return activeStateName; }
  State* activeStateComponent() const { return activeState.tryGet(); }

 protected:
  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  tl::Routine enterAfter(double waitTime, tl::Ref<State> next);

  std::map<std::string, StateData> stateDict;
  tl::Ref<State> activeState;
  std::string activeStateName;
  tl::RoutineHandle pendingEntry;
};

}  // namespace game
