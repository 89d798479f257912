/*
 * Drives a scene's routines, delayed calls and timed destroys from the engine's frame count and
 * game time. A routine runs to its first wait as soon as it is started, and runDue resumes it once
 * that wait is over. Each wait and request carries the frame it was issued in, so it can come due
 * in a later frame at the earliest. Stopping a routine only sets a flag; its coroutine frame is
 * destroyed later, by sweep or clear, because the routine may be the very code that is running.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace tl {

namespace {
// Frame times are sums of floats; a wait that is due "at" a frame must not miss it by rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() { clear(); }

RoutineHandle Scheduler::start(Component& owner, Routine routine, const char* name) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = Ref<Component>(&owner);
  // The entry now owns the coroutine frame, so sweep or clear has to destroy it.
  entry->handle = routine.release();
  entry->name = name ? name : "routine";
  if (!entry->handle) return {};
  Entry& e = *entry;
  routines_.push_back(std::move(entry));
  RoutineHandle h{e.id};
  // Runs up to the first wait inside this call. `e` stays valid: entries are heap-held.
  if (!resume(e)) e.stopped = true;
  return h;
}

Scheduler::Entry* Scheduler::find(uint64_t id) const {
  for (const auto& e : routines_)
    if (e->id == id) return e.get();
  return nullptr;
}

void Scheduler::stop(const RoutineHandle& handle) {
  if (!handle) return;
  if (Entry* e = find(handle.id)) e->stopped = true;
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e->owner.rawUnchecked() == &owner) e->stopped = true;
}

void Scheduler::stopInactiveOwners() {
  for (auto& e : routines_) {
    if (e->stopped) continue;
    Component* c = e->owner.tryGet();
    if (!c || !c->gameObject().activeInHierarchy()) e->stopped = true;
  }
}

bool Scheduler::isRunning(const RoutineHandle& handle) const {
  Entry* e = handle ? find(handle.id) : nullptr;
  return e && !e->stopped;
}

// Stopped entries can stay listed until the next sweep, so the list's size would count too many.
size_t Scheduler::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

void Scheduler::noteWait(Entry& e) {
  e.issuedFrame = engine_.time().frameCount();
  e.waitStart = engine_.time().time();
}

// running_ is a depth, not a flag, since a step may start another routine and so nest a second
// resume.
bool Scheduler::resume(Entry& e) {
  Component* owner = e.owner.tryGet();
  if (!owner) return false;
  e.running = true;
  ++running_;
  e.handle.resume();
  --running_;
  e.running = false;
  auto& promise = e.handle.promise();
  // An exception that ended the step is taken out of the promise and rethrown under guarded, so it
  // is reported against the owner and the routine's name.
  if (promise.exception) {
    std::exception_ptr ex = promise.exception;
    promise.exception = nullptr;
    Engine::guarded(owner, e.name.c_str(), [ex] { std::rethrow_exception(ex); });
    return false;
  }
  if (e.handle.done()) return false;
  noteWait(e);
  return true;
}

// A wait of 0.5 seconds begun at time 10.0 is over in the first later frame whose time is at least
// 10.499999. A wait of zero still lasts until the next frame.
bool Scheduler::due(const Entry& e) const {
  const Time& t = engine_.time();
  if (t.frameCount() <= e.issuedFrame) return false;
  const Wait& w = e.handle.promise().wait;
  switch (w.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::Seconds: return t.time() - e.waitStart + kTimeEpsilon >= w.seconds;
    case Wait::Kind::Until: {
      bool ok = false;
      // An empty condition counts as not met, so such a routine waits until it is stopped.
      Engine::guarded(e.owner.tryGet(), "wait condition", [&] { ok = w.condition && w.condition(); });
      return ok;
    }
  }
  return false;
}

void Scheduler::invoke(Component& owner, const std::string& name, double seconds, std::function<void()> fn) {
  delayed_.push_back({Ref<Component>(&owner), name, engine_.time().time() + seconds,
                      engine_.time().frameCount(), std::move(fn)});
}

void Scheduler::destroyAfter(GameObject& object, double seconds) {
  destroys_.push_back({Ref<GameObject>(&object), engine_.time().time() + seconds, engine_.time().frameCount()});
}

void Scheduler::runDue() {
  const Time& t = engine_.time();
  // Delayed calls.
  {
    // Due calls leave the list before any of them runs, since a call may invoke again and grow
    // delayed_. The partition is stable, so they run in the order they were queued, not in order
    // of due time.
    std::vector<Delayed> ready;
    auto it = std::stable_partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
      bool isDue = t.frameCount() > d.issuedFrame && t.time() + kTimeEpsilon >= d.due;
      return !isDue;
    });
    std::move(it, delayed_.end(), std::back_inserter(ready));
    delayed_.erase(it, delayed_.end());
    for (auto& d : ready) {
      Component* owner = d.owner.tryGet();
      if (!owner) continue;
      Engine::guarded(owner, d.name.c_str(), d.fn);
    }
  }
  // Routines. Routines started during this phase already ran their first step.
  size_t count = routines_.size();
  // A step may append routines and move the list's storage; the index and the heap-held entry both
  // survive that.
  for (size_t i = 0; i < count; ++i) {
    Entry* e = routines_[i].get();
    if (e->stopped) continue;
    if (!e->owner) {
      e->stopped = true;
      continue;
    }
    if (!due(*e)) continue;
    if (e->stopped) continue;  // the condition stopped it
    if (!resume(*e)) e->stopped = true;
  }
  // Timed destroys.
  {
    auto it = std::stable_partition(destroys_.begin(), destroys_.end(), [&](const TimedDestroy& d) {
      return !(t.frameCount() > d.issuedFrame && t.time() + kTimeEpsilon >= d.due);
    });
    std::vector<TimedDestroy> ready(std::make_move_iterator(it), std::make_move_iterator(destroys_.end()));
    destroys_.erase(it, destroys_.end());
    for (auto& d : ready)
      if (GameObject* o = d.object.tryGet()) o->scene().destroy(*o);
  }
  sweep();
}

// Destroying a coroutine that has not suspended is undefined, so nothing is swept while a step is
// on the stack. Stopped entries then wait for a later sweep.
void Scheduler::sweep() {
  if (running_ > 0) return;
  auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<Entry>& e) {
    if (!e->stopped || e->running) return false;
    e->handle.destroy();
    return true;
  });
  routines_.erase(it, routines_.end());
}

void Scheduler::clear() {
  for (auto& e : routines_) {
    e->stopped = true;
    // A running routine keeps its handle and its entry, already marked stopped, while the others
    // are destroyed and their emptied handles select them for removal below.
    if (!e->running && e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->handle; }),
                  routines_.end());
  delayed_.clear();
  destroys_.clear();
}

}  // namespace tl
