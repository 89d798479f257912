#pragma once
// The state graph of an animation controller, loaded from data.
//
// File format:
//   { "parameters": { "IsRunning": "bool", "IsDead": "trigger", "Kills": "int",
//                     "animSpeed": { "type": "float", "default": 1 } },
//     "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "Idle", "loop": true, "speed": 1, "speedParameter": "animSpeed" },
//                 { "name": "Move", "loop": true,
//                   "blend": { "x": "VelocityX", "y": "VelocityZ",
//                              "motions": [ { "clip": "Idle", "at": [0, 0] }, { "clip": "Run", "at": [0, 1] } ] } } ],
//     "transitions": [ { "from": "any", "to": "Death", "when": [ { "parameter": "IsDead" } ] },
//                      { "from": "Idle", "to": "Run", "when": [ { "parameter": "IsRunning", "is": true } ] },
//                      { "from": "Attack", "to": "Idle", "exitTime": 1 },
//                      { "from": "Idle", "to": "Busy", "when": [ { "parameter": "Kills", "greater": 2 } ] } ] }
// Transitions from "any" are tried first, then those of the current state, in file order; the
// first whose conditions all hold is taken and consumes the triggers it tested.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {

enum class ParameterType { Bool, Trigger, Int, Float };

struct AnimationParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionOp { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
  int parameter = -1;
  ConditionOp op = ConditionOp::IsTrue;
  float threshold = 0;
};

struct AnimationTransition {
  int from = -1;  // -1: from any state
  int to = -1;
  std::vector<TransitionCondition> conditions;
  float exitTime = -1;  // normalised time the source state must reach; -1: none
  bool toSelf = false;  // an any-state transition may restart the state it targets
};

struct BlendMotion {
  std::string clip;
  Vec2 at{0};
};

struct AnimationState {
  std::string name;
  std::string clip;  // empty for blend states
  bool loop = true;
  float speed = 1;
  int speedParameter = -1;
  int blendX = -1, blendY = -1;
  std::vector<BlendMotion> motions;
  bool isBlend() const { return !motions.empty(); }
};

struct AnimationGraph {
  std::string source;
  std::vector<AnimationParameter> parameters;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  int defaultState = 0;
  int findParameter(const std::string& name) const;
  int findState(const std::string& name) const;
};

// Throws EngineError naming the file and field on bad data.
std::shared_ptr<const AnimationGraph> loadAnimationGraph(const std::string& path);

}  // namespace tl
