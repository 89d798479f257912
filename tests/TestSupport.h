#pragma once
// Shared test helpers: a fresh engine with a scene built in code, and a probe component that
// records the hooks it receives.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

// A log of hook calls shared by probes: "Name:hook".
struct HookLog {
  std::vector<std::string> calls;
  void add(const std::string& s) { calls.push_back(s); }
  int count(const std::string& s) const {
    int n = 0;
    for (auto& c : calls) n += c == s;
    return n;
  }
  int indexOf(const std::string& s) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Probe : public tl::Component {
 public:
  Probe(HookLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  std::string_view typeName() const override { return "Probe"; }
  std::function<void()> onFrameFn, onStartFn, onCreateFn, onPhysicsFn;
  float lastPhysicsDelta = -1;
  int frames = 0, physicsSteps = 0;

 protected:
  void onCreate() override { note("create"); if (onCreateFn) onCreateFn(); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); if (onStartFn) onStartFn(); }
  void onPhysicsStep() override {
    ++physicsSteps;
    lastPhysicsDelta = engine().time().deltaTime();
    if (onPhysicsFn) onPhysicsFn();
  }
  void onFrame() override {
    ++frames;
    if (log_ && log_->calls.size() < 10000 && recordFrames) note("frame");
    if (onFrameFn) onFrameFn();
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 public:
  bool recordFrames = true;

 private:
  void note(const char* hook) {
    if (log_) log_->add(id_ + ":" + hook);
  }
  HookLog* log_;
  std::string id_;
};

// Loads a scene built by `build` and runs its first frame.
inline void loadAndStep(tl::Engine& engine, std::function<void(tl::Scene&)> build, const std::string& name = "Test") {
  engine.loadScene(tl::SceneEntry{name, std::move(build)});
  engine.step(kFrame);
}

}  // namespace testing_support
