/*
 * Turns a graph file into states and transitions that refer to parameters and states by index. The
 * reading order matters: states look up parameters, and the default state and transitions look up
 * what was read before them. An unknown name fails the load, so a stored index is valid, or -1
 * where the field is optional. The controller relies on this and indexes without range checks.
 */
#include "platform/animation/AnimationGraph.h"

#include "platform/core/JsonReader.h"

namespace tl {

namespace {

ParameterType parseType(const JsonReader& r) {
  std::string t = r.asString();
  if (t == "bool") return ParameterType::Bool;
  if (t == "trigger") return ParameterType::Trigger;
  if (t == "int") return ParameterType::Int;
  if (t == "float") return ParameterType::Float;
  // fail() throws, so no return value is needed after it.
  r.fail("unknown parameter type '" + t + "' (bool, trigger, int, float)");
}

int parameterIndex(const AnimationGraph& g, const JsonReader& r) {
  std::string name = r.asString();
  int i = g.findParameter(name);
  if (i < 0) r.fail("no parameter named '" + name + "'");
  return i;
}

int stateIndex(const AnimationGraph& g, const JsonReader& r) {
  std::string name = r.asString();
  int i = g.findState(name);
  if (i < 0) r.fail("no state named '" + name + "'");
  return i;
}

// The parameter's type decides which keys are read: bools and triggers use "is", true when left
// out, while numbers need a comparison.
TransitionCondition readCondition(const AnimationGraph& g, const JsonReader& r) {
  TransitionCondition c;
  c.parameter = parameterIndex(g, r["parameter"]);
  ParameterType type = g.parameters[static_cast<size_t>(c.parameter)].type;
  if (type == ParameterType::Bool || type == ParameterType::Trigger) {
    c.op = r.getBool("is", true) ? ConditionOp::IsTrue : ConditionOp::IsFalse;
    if (type == ParameterType::Trigger && c.op == ConditionOp::IsFalse) r["is"].fail("a trigger can only be tested set");
    return c;
  }
  const std::pair<const char*, ConditionOp> ops[] = {{"greater", ConditionOp::Greater},
                                                     {"less", ConditionOp::Less},
                                                     {"equals", ConditionOp::Equals},
                                                     {"notEquals", ConditionOp::NotEquals}};
  // The first key found in this order wins: with both "greater" and "less" only "greater" is used,
  // so a range needs two conditions.
  for (auto [key, op] : ops)
    if (r.has(key)) {
      c.op = op;
      c.threshold = r[key].asFloat();
      return c;
    }
  r.fail("a number parameter needs \"greater\", \"less\", \"equals\" or \"notEquals\"");
}

}  // namespace

// The index also addresses the controller's values, which are kept in the same order; -1 means no
// match.
int AnimationGraph::findParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationGraph::findState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimationGraph> loadAnimationGraph(const std::string& path) {
  JsonReader root = JsonReader::open(path);
  auto g = std::make_shared<AnimationGraph>();
  g->source = path;

  if (root.has("parameters")) {
    JsonReader params = root["parameters"];
    for (const std::string& name : params.keys()) {
      JsonReader p = params[name];
      AnimationParameter param;
      param.name = name;
      // A plain string gives only the type and leaves the default at 0; the object form can set
      // both.
      if (p.isString()) {
        param.type = parseType(p);
      } else {
        param.type = parseType(p["type"]);
        if (p.has("default")) {
          JsonReader d = p["default"];
          // Values are stored as floats whatever the type, so true becomes 1 and false 0.
          param.defaultValue = d.json().is_boolean() ? (d.asBool() ? 1.0f : 0.0f) : d.asFloat();
        }
      }
      g->parameters.push_back(param);
    }
  }

  JsonReader states = root["states"];
  // The default state falls back to index 0, so the list must not be empty.
  if (states.size() == 0) states.fail("needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    JsonReader s = states[i];
    AnimationState state;
    state.name = s["name"].asString();
    // The new state is not in the list yet, so a match is an earlier one. A duplicate could never
    // be reached by name, since lookup returns the first.
    if (g->findState(state.name) >= 0) s["name"].fail("a second state named '" + state.name + "'");
    state.loop = s.getBool("loop", true);
    state.speed = s.getFloat("speed", 1);
    if (s.has("speedParameter")) state.speedParameter = parameterIndex(*g, s["speedParameter"]);
    // When "blend" is present, "clip" is not read. Requiring a motion keeps isBlend() true for
    // such a state.
    if (s.has("blend")) {
      JsonReader b = s["blend"];
      state.blendX = parameterIndex(*g, b["x"]);
      if (b.has("y")) state.blendY = parameterIndex(*g, b["y"]);
      JsonReader motions = b["motions"];
      if (motions.size() == 0) motions.fail("needs at least one motion");
      for (size_t m = 0; m < motions.size(); ++m) {
        JsonReader mr = motions[m];
        BlendMotion motion{mr["clip"].asString(), Vec2(0)};
        JsonReader at = mr["at"];
        // A bare number lies on the x axis: 1 becomes (1, 0), which fits a blend without "y",
        // where that input is 0.
        motion.at = at.json().is_number() ? Vec2(at.asFloat(), 0) : at.asVec2();
        state.motions.push_back(motion);
      }
    } else {
      state.clip = s["clip"].asString();
    }
    g->states.push_back(std::move(state));
  }

  g->defaultState = root.has("defaultState") ? stateIndex(*g, root["defaultState"]) : 0;

  if (root.has("transitions")) {
    JsonReader transitions = root["transitions"];
    for (size_t i = 0; i < transitions.size(); ++i) {
      JsonReader t = transitions[i];
      AnimationTransition tr;
      // "any" is tested before state names, so it cannot name a single source state.
      tr.from = t["from"].asString() == "any" ? -1 : stateIndex(*g, t["from"]);
      tr.to = stateIndex(*g, t["to"]);
      tr.exitTime = t.getFloat("exitTime", -1);
      tr.toSelf = t.getBool("toSelf", false);
      if (t.has("when")) {
        JsonReader when = t["when"];
        for (size_t c = 0; c < when.size(); ++c) tr.conditions.push_back(readCondition(*g, when[c]));
      }
      // A negative exit time counts as none. With no condition either, the transition would fire
      // at the first step in its source state.
      if (tr.conditions.empty() && tr.exitTime < 0) t.fail("needs a \"when\" condition or an \"exitTime\"");
      // Exit time is measured against one source state's clip length, which a transition from any
      // state does not have.
      if (tr.from < 0 && tr.exitTime >= 0) t["exitTime"].fail("a transition from any state cannot wait for an exit time");
      g->transitions.push_back(std::move(tr));
    }
  }
  return g;
}

}  // namespace tl
