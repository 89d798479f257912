/*
 * Runs the state graph of an animated object. Once a frame the module calls advance(), which takes
 * at most one transition, adds scaled time to the state and poses the parts. Parameter setters
 * only write to values_, so they affect the state at the next advance(). The values, state and
 * state time belong to the graph last bound, so syncGraph() must run before they are used as
 * indices or indexed; it starts over when `graph` was reassigned.
 */
#include "platform/animation/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace tl {

namespace {

// Critically damped approach of `target`, reaching it in about `smoothTime`.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // value blow up. With smoothTime 0.1 and dt 0.05, x is 1 and decay is about 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    // The velocity is dropped too, or the next call would carry on past the target.
    out = target;
    velocity = 0;
  }
  return out;
}

const char* parameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
  }
  return "?";
}

}  // namespace

// A bad file is logged and leaves its pointer empty. Without a graph advance() does nothing;
// without clips the states still change but nothing is posed. A bad graph file also skips loading
// the animations.
void AnimationController::onCreate() {
  try {
    if (!graph && !graphFile.empty()) setGraph(loadAnimationGraph(graphFile));
    if (!animations && !animationsFile.empty()) animations = loadAnimationSet(animationsFile);
  } catch (const EngineError& e) {
    log::error(describe() + ": " + e.what());
  }
}

// The first enabling keeps parameters set before it; later ones restart from the defaults.
// Registering every time is fine because add() ignores duplicates.
void AnimationController::onEnable() {
  if (everEnabled_) resetToDefault();
  everEnabled_ = true;
  engine().moduleOrAdd<AnimationModule>().add(*this);
}

void AnimationController::setGraph(std::shared_ptr<const AnimationGraph> newGraph) {
  graph = std::move(newGraph);
  resetToDefault();
}

void AnimationController::syncGraph() {
  if (graph.get() != boundGraph_) resetToDefault();
}

// Rebuilds values_ in the order of the graph's parameters, so one index addresses both. Cached
// parts and the record of logged warnings are kept.
void AnimationController::resetToDefault() {
  boundGraph_ = graph.get();
  values_.clear();
  state_ = 0;
  stateTime_ = 0;
  if (!graph) return;
  for (const auto& p : graph->parameters) values_.push_back(Value{p.defaultValue, 0});
  state_ = graph->defaultState;
}

void AnimationController::warnOnce(const std::string& key, const std::string& text) const {
  // insert() reports whether the key is new, so a problem met every frame is logged once per
  // controller.
  if (warned_.insert(key).second) log::warning(describe() + ": " + text);
}

AnimationController::Value* AnimationController::parameter(const std::string& name, ParameterType type) {
  return const_cast<Value*>(static_cast<const AnimationController*>(this)->parameter(name, type));
}

// Gives null for a missing graph, an unknown name or a wrong type; setters then do nothing and
// getters return false or 0.
const AnimationController::Value* AnimationController::parameter(const std::string& name, ParameterType type) const {
  if (!graph) {
    warnOnce("graph", "has no animation graph (parameter '" + name + "')");
    return nullptr;
  }
  int i = graph->findParameter(name);
  if (i < 0) {
    warnOnce("param:" + name, "parameter '" + name + "' does not exist");
    return nullptr;
  }
  // The index comes from the current graph, so values_ must match that graph before it is used.
  const_cast<AnimationController*>(this)->syncGraph();
  ParameterType actual = graph->parameters[static_cast<size_t>(i)].type;
  if (actual != type) {
    warnOnce("type:" + name, std::string("parameter '") + name + "' is a " + parameterTypeName(actual) + ", not a " +
                                 parameterTypeName(type));
    return nullptr;
  }
  return &values_[static_cast<size_t>(i)];
}

void AnimationController::setBool(const std::string& name, bool value) {
  if (Value* v = parameter(name, ParameterType::Bool)) v->value = value ? 1.0f : 0.0f;
}
bool AnimationController::getBool(const std::string& name) const {
  const Value* v = parameter(name, ParameterType::Bool);
  return v && v->value != 0;
}
void AnimationController::setTrigger(const std::string& name) {
  if (Value* v = parameter(name, ParameterType::Trigger)) v->value = 1;
}
void AnimationController::resetTrigger(const std::string& name) {
  if (Value* v = parameter(name, ParameterType::Trigger)) v->value = 0;
}
void AnimationController::setInteger(const std::string& name, int value) {
  // All parameter types share a float slot, which holds every integer up to 2^24 in magnitude
  // exactly.
  if (Value* v = parameter(name, ParameterType::Int)) v->value = static_cast<float>(value);
}
int AnimationController::getInteger(const std::string& name) const {
  const Value* v = parameter(name, ParameterType::Int);
  return v ? static_cast<int>(v->value) : 0;
}
void AnimationController::setFloat(const std::string& name, float value) {
  if (Value* v = parameter(name, ParameterType::Float)) {
    v->value = value;
    // A later damped call then starts from rest instead of with old momentum.
    v->velocity = 0;
  }
}
void AnimationController::setFloat(const std::string& name, float target, float dampTime, float deltaTime) {
  if (Value* v = parameter(name, ParameterType::Float)) v->value = smoothDamp(v->value, target, v->velocity, dampTime, deltaTime);
}
float AnimationController::getFloat(const std::string& name) const {
  const Value* v = parameter(name, ParameterType::Float);
  return v ? v->value : 0.0f;
}

const std::string& AnimationController::currentStateName() const {
  static const std::string none;
  if (!graph) return none;
  const_cast<AnimationController*>(this)->syncGraph();
  return graph->states[static_cast<size_t>(state_)].name;
}

// Weighted mean of the clip lengths: 1 s at weight 3 and 2 s at weight 1 give 1.25 s. With no clip
// found the state counts as 1 s, so exit times can still be reached.
float AnimationController::stateLength(const AnimationState& s) const {
  float length = 0, weight = 0;
  for (auto [clip, w] : weightedClips(s)) {
    length += clip->length * w;
    weight += w;
  }
  return weight > 0 ? length / weight : 1.0f;
}

float AnimationController::normalizedTime() const {
  if (!graph) return 0;
  const_cast<AnimationController*>(this)->syncGraph();
  // Not wrapped for loops: 1.5 s in a 0.6 s clip gives 2.5.
  return static_cast<float>(stateTime_) / stateLength(graph->states[static_cast<size_t>(state_)]);
}

std::vector<std::pair<const AnimationClip*, float>> AnimationController::weightedClips(const AnimationState& s) const {
  std::vector<std::pair<const AnimationClip*, float>> out;
  auto find = [&](const std::string& name) -> const AnimationClip* {
    const AnimationClip* clip = animations ? animations->find(name) : nullptr;
    if (!clip) warnOnce("clip:" + name, "no clip named '" + name + "' in its animation set");
    return clip;
  };
  if (!s.isBlend()) {
    if (const AnimationClip* c = find(s.clip)) out.emplace_back(c, 1.0f);
    return out;
  }
  // A blend without a y parameter has blendY -1 and uses 0 for that axis.
  Vec2 at(values_.empty() ? 0.0f : values_[static_cast<size_t>(s.blendX)].value,
          s.blendY >= 0 && !values_.empty() ? values_[static_cast<size_t>(s.blendY)].value : 0.0f);
  // Inverse square distance weights; a motion exactly at the point takes it all.
  for (const BlendMotion& m : s.motions) {
    const AnimationClip* c = find(m.clip);
    if (!c) continue;
    Vec2 d = m.at - at;
    float d2 = glm::dot(d, d);
    if (d2 < 1e-8f) return {{c, 1.0f}};
    // These weights are not normalized; callers divide by their sum. For motions at (0, 0) and (0,
    // 1) and the point (0, 0.25) they are 16 and about 1.78, which is 90% and 10%.
    out.emplace_back(c, 1.0f / d2);
  }
  return out;
}

bool AnimationController::conditionsHold(const AnimationTransition& t) const {
  // Measures the current state, so it only suits transitions leaving that state; the loader
  // rejects exit times on those from any state.
  if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
  for (const TransitionCondition& c : t.conditions) {
    float v = values_[static_cast<size_t>(c.parameter)].value;
    bool ok = false;
    switch (c.op) {
      case ConditionOp::IsTrue: ok = v != 0; break;
      case ConditionOp::IsFalse: ok = v == 0; break;
      case ConditionOp::Greater: ok = v > c.threshold; break;
      case ConditionOp::Less: ok = v < c.threshold; break;
      case ConditionOp::Equals: ok = v == c.threshold; break;
      case ConditionOp::NotEquals: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void AnimationController::takeTransitions() {
  const AnimationTransition* taken = nullptr;
  for (int pass = 0; pass < 2 && !taken; ++pass)
    for (const AnimationTransition& t : graph->transitions) {
      bool fromAny = t.from < 0;
      if (pass == 0 ? !fromAny : t.from != state_) continue;
      // Without this, an any-state transition whose condition stays true would restart its target
      // every frame.
      if (fromAny && t.to == state_ && !t.toSelf) continue;
      if (conditionsHold(t)) {
        taken = &t;
        break;
      }
    }
  if (!taken) return;
  // Triggers are cleared only after every condition held, so one tested beside a false condition
  // stays set for a later frame.
  for (const TransitionCondition& c : taken->conditions)
    if (graph->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].value = 0;
  state_ = taken->to;
  stateTime_ = 0;
}

void AnimationController::advance(float deltaTime) {
  if (!graph) return;
  syncGraph();
  // Transitions come before time and pose, so a new state is already shown in the frame that
  // enters it.
  takeTransitions();
  const AnimationState& s = graph->states[static_cast<size_t>(state_)];
  float rate = speed * s.speed;
  if (s.speedParameter >= 0) rate *= values_[static_cast<size_t>(s.speedParameter)].value;
  stateTime_ += static_cast<double>(deltaTime) * rate;
  applyPose();
}

GameObject* AnimationController::part(const std::string& name) {
  auto it = parts_.find(name);
  // A cached part that is no longer alive is searched for again.
  if (it != parts_.end() && it->second.alive()) return it->second.get();
  GameObject* found = nullptr;
  if (name.find('/') != std::string::npos) {
    found = &gameObject();
    size_t start = 0;
    // Walks the path one name at a time: "Body/ArmL" finds "Body" from this object, then "ArmL"
    // from that result. A missing step ends the walk with null.
    while (found && start <= name.size()) {
      size_t slash = name.find('/', start);
      found = found->findChild(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  } else {
    // A plain name takes the first match visited, and the animated object itself does not count.
    gameObject().visit([&](GameObject& o) {
      if (!found && &o != &gameObject() && o.name() == name) found = &o;
    });
  }
  if (!found) warnOnce("part:" + name, "no part named '" + name + "' to animate");
  parts_[name] = Ref<GameObject>(found);
  return found;
}

void AnimationController::applyPose() {
  const AnimationState& s = graph->states[static_cast<size_t>(state_)];
  auto clips = weightedClips(s);
  if (clips.empty()) return;
  float total = 0;
  for (auto& c : clips) total += c.second;
  float normalized = normalizedTime();
  // A loop keeps only the fraction, so 2.5 becomes 0.5; a non-looping state holds its last pose
  // from 1 on.
  float phase = s.loop ? normalized - std::floor(normalized) : std::min(normalized, 1.0f);

  struct Accum {
    Vec3 position{0}, scale{0};
    Vec4 rotation{0};
    float wp = 0, wr = 0, ws = 0;
  };
  // Sums are gathered per part name, so tracks from several blended clips meet before anything is
  // written to the object.
  std::map<std::string, Accum> pose;
  for (auto [clip, w] : clips) {
    float weight = w / total;
    // All clips are sampled at the same phase, which keeps different lengths in step: phase 0.5 is
    // 0.3 s of a 0.6 s clip and 0.5 s of a 1 s clip.
    float t = phase * clip->length;
    for (const AnimationTrack& track : clip->tracks) {
      Accum& a = pose[track.part];
      switch (track.property) {
        case TrackProperty::Position:
          a.position += track.sampleVector(t) * weight;
          a.wp += weight;
          break;
        case TrackProperty::Scale:
          a.scale += track.sampleVector(t) * weight;
          a.ws += weight;
          break;
        case TrackProperty::Rotation: {
          Quat q = track.sampleRotation(t);
          Vec4 v(q.x, q.y, q.z, q.w);
          // q and -q are the same rotation; aligning the signs keeps the sum from cancelling out.
          if (glm::dot(v, a.rotation) < 0) v = -v;
          a.rotation += v * weight;
          a.wr += weight;
          break;
        }
      }
    }
  }
  for (auto& [name, a] : pose) {
    GameObject* p = part(name);
    if (!p) continue;
    // Dividing by the weight gathered for this property averages only the clips that have a track
    // for it. A property with no track keeps its present value.
    if (a.wp > 0) p->setLocalPosition(a.position / a.wp);
    if (a.ws > 0) p->setLocalScale(a.scale / a.ws);
    // A sum close to zero has no direction to normalize, so the old rotation stays.
    if (a.wr > 0 && glm::length(a.rotation) > 1e-6f) {
      Vec4 r = glm::normalize(a.rotation);
      p->setLocalRotation(Quat(r.w, r.x, r.y, r.z));
    }
  }
}

void AnimationModule::add(AnimationController& controller) {
  for (auto& c : controllers_)
    if (c == &controller) return;
  controllers_.emplace_back(&controller);
}

void AnimationModule::lateFrame(float deltaTime) {
  // Only dead controllers are removed; disabled ones stay listed and are skipped below.
  std::erase_if(controllers_, [](const Ref<AnimationController>& c) { return !c.alive(); });
  // Paused game time holds every controller: no transition, no time, no new pose.
  if (engine_.time().timeScale() <= 0) return;
  // Works on a copy because a controller enabled during the loop calls add(), which may reallocate
  // the list. It gets its first step next frame.
  auto live = controllers_;
  for (auto& ref : live) {
    AnimationController* c = ref.tryGet();
    if (!c || !c->isActiveAndEnabled()) continue;
    Engine::guarded(c, "animation", [&] { c->advance(deltaTime); });
  }
}

}  // namespace tl
