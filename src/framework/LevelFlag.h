#pragma once
// A game-wide flag that holds for one level load only: set in a level, it reads false in any later
// load (another level, or the same one loaded again) until that load sets it itself. The flags
// many components read through a static (an attack under way, a pub bought in this load) are
// such flags, so a level without the component that clears them does not inherit the last
// level's value.
#include <cstdint>

#include "platform/scene/Engine.h"

namespace game {

class LevelFlag {
 public:
  bool get() const { return value_ && load_ == currentLoad(); }
  void set(bool value) {
    value_ = value;
    load_ = currentLoad();
  }
  operator bool() const { return get(); }
  LevelFlag& operator=(bool value) {
    set(value);
    return *this;
  }

 private:
  // The load of the engine running now (0 without one).
  static uint64_t currentLoad() {
    const tl::Engine* engine = tl::Engine::currentOrNull();
    return engine ? engine->sceneLoads() : 0;
  }
  bool value_ = false;
  uint64_t load_ = 0;
};

}  // namespace game
