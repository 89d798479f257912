/*
 * Runs the frame loop around one scene, a list of modules kept in frame order, and the game time.
 * Scene requests are only recorded; step() applies the last one at its start, then passes control
 * in turn to start hooks, physics steps, per-frame hooks, routines, module updates, after-frame
 * hooks and rendering. Component hooks go through guarded(), so one that throws is logged and the
 * frame continues. Hooks may add components, modules or scene requests while a loop is running, so
 * the loops work from copies or recorded counts. Constructing an engine makes it the current one
 * and runs the registered static resets.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

namespace tl {

namespace {
Engine* g_current = nullptr;

// Built on first call, so another source file can register a reset from its own static initialiser
// whatever the initialisation order.
std::vector<std::pair<std::string, std::function<void()>>>& staticResets() {
  static std::vector<std::pair<std::string, std::function<void()>>> resets;
  return resets;
}
}  // namespace

namespace statics {
void registerReset(const std::string& name, std::function<void()> reset) {
  auto& all = staticResets();
  // Registering a known name again swaps the function but keeps its place, so resets run in order
  // of first registration.
  for (auto& [n, fn] : all)
    if (n == name) {
      fn = std::move(reset);
      return;
    }
  all.emplace_back(name, std::move(reset));
}
void resetAll() {
  for (auto& [name, fn] : staticResets()) fn();
}
}  // namespace statics

Engine::Engine(EngineConfig config) : random_(config.seed) {
  if (config.realClock) {
    clock_ = std::make_unique<RealClock>();
  } else {
    auto manual = std::make_unique<ManualClock>();
    // The raw pointer is taken before the move, which leaves `manual` null.
    manualClock_ = manual.get();
    clock_ = std::move(manual);
  }
  // Set before the resets run, so a reset can already call current().
  g_current = this;
  statics::resetAll();
}

Engine::~Engine() {
  // The scene goes first, while the modules still exist and current() still answers, because
  // teardown hooks may use both. The pointer is cleared only if no newer engine has replaced it.
  unloadScene();
  modules_.clear();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw EngineError("no engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

void Engine::setClock(std::unique_ptr<LocalClock> clock) {
  // Null for any other kind of clock, and step() then no longer advances it. Must be read before
  // the move empties `clock`.
  manualClock_ = dynamic_cast<ManualClock*>(clock.get());
  clock_ = std::move(clock);
}

void Engine::setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

void Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
               std::to_string(sceneCount()) + " scenes)");
    return;
  }
  loadRequested_ = true;
  requestedIndex_ = buildIndex;
  requestedEntry_.reset();
}

void Engine::loadScene(SceneEntry entry) {
  loadRequested_ = true;
  requestedIndex_ = -1;
  requestedEntry_ = std::make_unique<SceneEntry>(std::move(entry));
}

Scene& Engine::scene() const {
  if (!scene_) throw EngineError("no scene is loaded");
  return *scene_;
}

EngineModule& Engine::addModule(std::unique_ptr<EngineModule> module) {
  // Kept in frame order; among modules of one order, in the order they were made.
  auto at = std::upper_bound(modules_.begin(), modules_.end(), module->order(),
                             [](ModuleOrder order, const std::unique_ptr<EngineModule>& m) { return order < m->order(); });
  // The position found is the first module with a higher order: with orders 0, 10 and 20 present,
  // a new 10 goes just before the 20.
  return **modules_.insert(at, std::move(module));
}

std::vector<EngineModule*> Engine::moduleSnapshot() const {
  std::vector<EngineModule*> out;
  out.reserve(modules_.size());
  for (const auto& m : modules_) out.push_back(m.get());
  return out;
}

// scene_ stays set through the teardown and the module calls, so scene() still answers in them.
void Engine::unloadScene() {
  if (!scene_) return;
  scene_->teardown();
  // After the teardown: its hooks may have made modules, which then hear of the unload too.
  for (EngineModule* m : moduleSnapshot()) m->sceneUnloading(*scene_);
  scene_.reset();
}

void Engine::guarded(const Object* owner, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const EngineError& e) {
    // EngineError brings its own trace. For other exceptions the trace is taken in the handler,
    // after unwinding, so it shows where the hook was called rather than where it threw.
    log::errorWithTrace(std::string("Error in ") + what + " of " + (owner ? owner->describe() : "?") + ": " + e.what(),
                        e.trace());
  } catch (const std::exception& e) {
    log::errorWithTrace(std::string("Exception in ") + what + " of " + (owner ? owner->describe() : "?") + ": " +
                            e.what(),
                        captureBacktrace(2));
  } catch (...) {
    log::error(std::string("Unknown exception in ") + what + " of " + (owner ? owner->describe() : "?"));
  }
}

void Engine::applySceneLoad() {
  if (!loadRequested_) return;
  // Cleared before any hook runs, so a load requested by the old scene's teardown or the new
  // scene's hooks is kept for the next frame.
  loadRequested_ = false;
  SceneEntry entry;
  int index = requestedIndex_;
  if (requestedEntry_) entry = std::move(*requestedEntry_);
  else entry = buildList_.at(static_cast<size_t>(index));
  requestedEntry_.reset();

  // Build the new scene first, with no hook running, so a scene that fails to build leaves the
  // current one running as it is.
  auto next = std::make_unique<Scene>(*this, entry.name, index);
  try {
    Scene::BuildScope scope(*next);
    if (entry.build) entry.build(*next);
  } catch (const std::exception& e) {
    log::error("Scene '" + entry.name + "' (build index " + std::to_string(index) + ") could not be loaded: " +
               e.what() + (scene_ ? "; scene '" + scene_->name() + "' goes on" : std::string()));
    return;
  }
  unloadScene();
  scene_ = std::move(next);
  ++sceneLoads_;
  // Existing modules hear of the scene before its objects are activated. A module first made
  // during the activation gets its sceneLoaded call from moduleOrAdd, since scene_ is already set.
  for (EngineModule* m : moduleSnapshot()) m->sceneLoaded(*scene_);
  scene_->activateAll();
}

void Engine::startPhase() {
  auto& waiting = scene_->unstarted_;
  // Collected first because a start hook can change the waiting list. Each entry is checked again
  // before its turn: if A's start disables B, B is skipped and stays waiting for a later frame.
  std::vector<Ref<Component>> due;
  for (Component* c : waiting)
    if (c->created_ && !c->started_ && c->isActiveAndEnabled()) due.emplace_back(c);
  if (due.empty()) return;
  for (auto& ref : due) {
    Component* c = ref.tryGet();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a start hook that throws is not run again.
    c->started_ = true;
    guarded(c, "start", [c] { c->onStart(); });
  }
  std::erase_if(waiting, [](Component* c) { return c->started_; });
}

void Engine::frameHooks(int hook, void (*call)(Component&)) {
  // Components that turn out to have no such hook leave the list after the pass; those added
  // during it wait for the next one.
  const uint8_t bit = static_cast<uint8_t>(1u << hook);
  // Hooks 0, 1 and 2 give bits 1, 2 and 4, matching Component's flags. The walk goes by index
  // because a hook may add components and reallocate the list.
  auto& list = scene_->hookLists_[hook];
  const size_t count = list.size();
  bool missing = false;
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    call(*c);
    missing |= (c->missingHooks_ & bit) != 0;
  }
  if (missing) std::erase_if(list, [bit](Component* c) { return (c->missingHooks_ & bit) != 0; });
}

void Engine::physicsPhase() {
  time_.physicsAccumulator_ += static_cast<double>(time_.deltaTime_);
  const double step = time_.fixedDeltaTime_;
  int steps = 0;
  // Whole steps are taken and the rest carries over: below the cap, a delta of 0.05 with a step of
  // 0.02 runs two steps and leaves about 0.01. The small tolerance keeps rounding from delaying a
  // step that is due.
  while (time_.physicsAccumulator_ + 1e-9 >= step && steps < Time::kMaxPhysicsSteps) {
    time_.physicsAccumulator_ -= step;
    ++steps;
    time_.inPhysicsStep_ = true;
    frameHooks(0, [](Component& c) { guarded(&c, "physics step", [&c] { c.onPhysicsStep(); }); });
    for (EngineModule* m : moduleSnapshot()) m->physicsStep(time_.fixedDeltaTime_);
    time_.inPhysicsStep_ = false;
  }
  // At the cap, at most one step of backlog is kept, so a run of slow frames cannot pile up an
  // ever longer catch-up.
  if (steps == Time::kMaxPhysicsSteps) time_.physicsAccumulator_ = std::min(time_.physicsAccumulator_, step);
}

void Engine::step(float frameSeconds) {
  // The new frame's time first: the hooks of a scene load belong to this frame, so a one-frame
  // wait or a delayed call issued there counts from it.
  float unscaled = std::clamp(frameSeconds, 0.0f, Time::kMaxFrameTime);
  time_.unscaledDeltaTime_ = unscaled;
  time_.deltaTime_ = unscaled * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  time_.unscaledTime_ += unscaled;
  ++time_.frameCount_;
  // The headless clock follows unscaled game time (clamped like it).
  if (manualClock_) manualClock_->advanceSeconds(unscaled);

  applySceneLoad();
  // Input handlers (UI clicks) may make modules while this runs.
  for (EngineModule* m : moduleSnapshot()) m->beginFrame();

  // Without a scene the clock and beginFrame still run, but nothing after this point does,
  // endFrame included.
  if (!scene_) return;
  startPhase();
  physicsPhase();
  frameHooks(1, [](Component& c) { guarded(&c, "per-frame", [&c] { c.onFrame(); }); });
  scene_->scheduler().runDue();
  for (EngineModule* m : moduleSnapshot()) m->lateFrame(time_.deltaTime_);
  frameHooks(2, [](Component& c) { guarded(&c, "after-frame", [&c] { c.onAfterFrame(); }); });
  if (render_) render_();
  // Comes after rendering, so objects marked for destruction during the frame still exist for its
  // hooks and drawing.
  scene_->destroyPendingObjects();
  for (EngineModule* m : moduleSnapshot()) m->endFrame();
}

void Engine::run(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) step(frameSeconds);
}

}  // namespace tl
