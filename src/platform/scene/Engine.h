#pragma once
// The engine instance and its frame loop. One frame:
//  0. advance time and the frame number (everything in the frame, a scene load included, sees
//     the new frame),
//  1. apply the scene load requested last frame (old disables and destructions first),
//  2. sample input, 3. start phase, 4. physics steps (physics-step hooks, world step, triggers),
//  5. per-frame hooks, 6. due delayed calls and routines, 7. tweens, agents, animation (and the
//     sound mix), 8. after-frame hooks, 9. render, 10. deferred destroys.
// docs/engine.md gives the reasons behind this order.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace tl {

// Where a module takes its turn in each phase of the frame: modules are called in this order,
// whatever order they were made in (they are made lazily, on first use).
enum class ModuleOrder {
  Input = 0,       // samples input at the start of the frame
  Physics = 10,    // steps the physics world
  Tweens = 20,     // then agents, then animation, so an animated pose is what a frame shows
  Agents = 30,
  Animation = 40,
  Sound = 50,      // mixes what the frame played
  Other = 100,
};

// A piece of the engine that takes part in the frame (physics, navigation, tweens, ...). Game
// code may make a module's first use from inside any hook, even while the engine is calling the
// modules; a module made during a phase takes part from the next phase on.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual ModuleOrder order() const { return ModuleOrder::Other; }
  virtual void sceneLoaded(Scene&) {}
  virtual void sceneUnloading(Scene&) {}
  virtual void beginFrame() {}
  virtual void physicsStep(float) {}
  virtual void lateFrame(float) {}
  virtual void endFrame() {}
};

struct SceneEntry {
  std::string name;
  // Fills a fresh scene with its objects; no hooks run while it builds.
  std::function<void(Scene&)> build;
};

struct EngineConfig {
  uint64_t seed = 1;
  // Headless runs and tests use a manual clock advanced by unscaled game time.
  bool realClock = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The live engine; throws when there is none.
  static Engine& current();
  static Engine* currentOrNull();

  // Build list
  void setBuildList(std::vector<SceneEntry> scenes);
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  const SceneEntry& sceneEntry(int index) const { return buildList_.at(index); }
  // Replaces the active scene at the start of the next frame; the last request wins.
  void loadScene(int buildIndex);
  // Loads a scene built by `build` at the next frame, outside the build list (tests).
  void loadScene(SceneEntry entry);
  bool hasScene() const { return scene_ != nullptr; }
  Scene& scene() const;
  int activeBuildIndex() const { return scene_ ? scene_->buildIndex() : -1; }
  // How many scene loads have been applied: a new count for every load, also of the same build
  // index. The creation hooks of a scene already see its count; the old scene's teardown the one
  // before.
  uint64_t sceneLoads() const { return sceneLoads_; }

  // Runs one frame of `frameSeconds` real time. A requested scene whose build fails is logged as
  // an error naming it, and the current scene goes on.
  void step(float frameSeconds);
  // Runs `frames` frames of a fixed length.
  void run(int frames, float frameSeconds = 1.0f / 60.0f);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  LocalClock& clock() { return *clock_; }
  // The manual clock of headless runs, or nullptr with the real clock.
  ManualClock* manualClock() { return manualClock_; }
  void setClock(std::unique_ptr<LocalClock> clock);
  LayerTable& layers() { return layers_; }

  template <class M>
  M* module() const {
    for (const auto& m : modules_)
      if (auto* p = dynamic_cast<M*>(m.get())) return p;
    return nullptr;
  }
  EngineModule& addModule(std::unique_ptr<EngineModule> module);
  // The module of type M, made on first use (modules are created lazily by the parts of the
  // engine that need them, e.g. the physics world by the first collider).
  template <class M>
  M& moduleOrAdd() {
    if (M* m = module<M>()) return *m;
    auto made = std::make_unique<M>(*this);
    M& ref = *made;
    addModule(std::move(made));
    if (scene_) ref.sceneLoaded(*scene_);
    return ref;
  }
  // Called after the frame's after-frame hooks (the window draws here).
  void setRenderCallback(std::function<void()> render) { render_ = std::move(render); }

  // Calls a hook, catching and logging whatever it throws; the frame goes on.
  static void guarded(const Object* owner, const char* what, const std::function<void()>& fn);

 private:
  void applySceneLoad();
  void startPhase();
  void physicsPhase();
  // `hook`: 0 physics step, 1 per frame, 2 after frame (the bit of Component's hook flags).
  void frameHooks(int hook, void (*call)(Component&));
  // The modules as they are now, in frame order: loops call through this copy, so a module made
  // by a hook inside the loop cannot invalidate it.
  std::vector<EngineModule*> moduleSnapshot() const;
  void unloadScene();

  std::vector<SceneEntry> buildList_;
  std::unique_ptr<Scene> scene_;
  uint64_t sceneLoads_ = 0;
  bool loadRequested_ = false;
  int requestedIndex_ = -1;
  std::unique_ptr<SceneEntry> requestedEntry_;
  Time time_;
  Random random_;
  std::unique_ptr<LocalClock> clock_;
  ManualClock* manualClock_ = nullptr;
  LayerTable layers_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::function<void()> render_;
};

// Game-wide statics that outlive a scene but not the engine: each registers a reset that a new
// engine instance runs.
namespace statics {
void registerReset(const std::string& name, std::function<void()> reset);
void resetAll();
}  // namespace statics

}  // namespace tl
