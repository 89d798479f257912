#pragma once
// Per-scene timing: routines, delayed calls and destroys after a delay. Everything here is
// dropped with its scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace tl {

class Component;
class GameObject;
class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  RoutineHandle start(Component& owner, Routine routine, const char* name);
  void stop(const RoutineHandle& handle);
  void stopAll(const Component& owner);
  // Stops, for good, every routine whose owner's object is no longer active in the hierarchy.
  void stopInactiveOwners();
  bool isRunning(const RoutineHandle& handle) const;
  size_t routineCount() const;

  void invoke(Component& owner, const std::string& name, double seconds, std::function<void()> fn);
  void destroyAfter(GameObject& object, double seconds);

  // The routine phase of a frame: due delayed calls, then due routines, then due destroys.
  void runDue();
  void clear();

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
    std::string name;
    int64_t issuedFrame = 0;
    double waitStart = 0;
    bool stopped = false;
    bool running = false;
  };
  struct Delayed {
    Ref<Component> owner;
    std::string name;
    double due;
    int64_t issuedFrame;
    std::function<void()> fn;
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double due;
    int64_t issuedFrame;
  };

  // Runs one step; returns false when the routine is over.
  bool resume(Entry& e);
  void noteWait(Entry& e);
  bool due(const Entry& e) const;
  Entry* find(uint64_t id) const;
  void sweep();

  Engine& engine_;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<Entry>> routines_;
  std::vector<Delayed> delayed_;
  std::vector<TimedDestroy> destroys_;
  int running_ = 0;
};

}  // namespace tl
