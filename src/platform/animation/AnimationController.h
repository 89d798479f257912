#pragma once
// Plays a state graph of clips on the parts of its object: parameters drive the transitions,
// the current state's clip (or blend of clips) poses the named child parts every frame, after
// the frame hooks, tweens and agents, by game time: at time scale 0 it takes no transition and
// stays in its state. Reactivating the object resets it to the default state.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tl {

class AnimationController : public Component {
 public:
  std::string_view typeName() const override { return "AnimationController"; }

  // Data. When the pointers are empty at creation, the files are loaded instead.
  std::string graphFile;
  std::string animationsFile;
  std::shared_ptr<const AnimationGraph> graph;
  std::shared_ptr<const AnimationSet> animations;
  // Playback speed of the whole controller.
  float speed = 1.0f;

  void setGraph(std::shared_ptr<const AnimationGraph> newGraph);
  // Swaps the clips played by the same graph; the state and its time are kept.
  void setAnimations(std::shared_ptr<const AnimationSet> set) { animations = std::move(set); }

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // Stays set until a transition consumes it.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  // Moves the parameter one step of `deltaTime` toward `target`, damped over `dampTime`.
  void setFloat(const std::string& name, float target, float dampTime, float deltaTime);
  float getFloat(const std::string& name) const;

  // The current state of the base layer.
  const std::string& currentStateName() const;
  bool isInState(const std::string& name) const { return graph && currentStateName() == name; }
  // Seconds in the state over its clip length; a non-looping state stays at >= 1 once done.
  float normalizedTime() const;

  // Back to the default state with every parameter at its default.
  void resetToDefault();
  // One step of the controller: transitions, time, pose (called by the animation module, which
  // makes no step while the time scale is 0).
  void advance(float deltaTime);

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  struct Value {
    float value = 0;
    float velocity = 0;  // of damped floats
  };
  // Starts over when `graph` was replaced by direct assignment.
  void syncGraph();
  Value* parameter(const std::string& name, ParameterType type);
  const Value* parameter(const std::string& name, ParameterType type) const;
  void warnOnce(const std::string& key, const std::string& text) const;
  bool conditionsHold(const AnimationTransition& t) const;
  void takeTransitions();
  float stateLength(const AnimationState& s) const;
  std::vector<std::pair<const AnimationClip*, float>> weightedClips(const AnimationState& s) const;
  void applyPose();
  GameObject* part(const std::string& name);

  const AnimationGraph* boundGraph_ = nullptr;
  std::vector<Value> values_;
  int state_ = 0;
  double stateTime_ = 0;
  bool everEnabled_ = false;
  std::map<std::string, Ref<GameObject>> parts_;
  mutable std::set<std::string> warned_;
};

// Advances every enabled controller of the scene once a frame.
class AnimationModule : public EngineModule {
 public:
  explicit AnimationModule(Engine& engine) : engine_(engine) {}
  void add(AnimationController& controller);
  ModuleOrder order() const override { return ModuleOrder::Animation; }
  void lateFrame(float deltaTime) override;
  void sceneUnloading(Scene&) override { controllers_.clear(); }

 private:
  Engine& engine_;
  std::vector<Ref<AnimationController>> controllers_;
};

}  // namespace tl
