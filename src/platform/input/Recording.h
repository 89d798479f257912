#pragma once
// Recording a game for an exact replay. The recorder hears every call of the input's front-end
// side and writes them as an input script (see InputScript.h), together with the seed, the build
// index the game began at, the saved state it began with, the real length of every frame and the
// local clock's reading during every frame. To give one reading per frame, the recorded engine's
// clock holds still within a frame: it reads the real clock once, just before the frame runs.
//
// A replay steps the same frame lengths with a clock that answers the recorded readings.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Clock.h"
#include "platform/input/InputScript.h"

namespace tl {

class Engine;
struct DeviceEvent;

// A clock that answers the reading taken at the last latch of another clock.
class LatchedClock final : public LocalClock {
 public:
  explicit LatchedClock(std::unique_ptr<LocalClock> base) : base_(std::move(base)) { latch(); }
  int64_t nowTicks() const override { return ticks_; }
  void latch() { ticks_ = base_->nowTicks(); }

 private:
  std::unique_ptr<LocalClock> base_;
  int64_t ticks_ = 0;
};

// A clock set from outside; the engine does not move it by itself.
class ReplayClock final : public LocalClock {
 public:
  explicit ReplayClock(int64_t ticks) : ticks_(ticks) {}
  int64_t nowTicks() const override { return ticks_; }
  void set(int64_t ticks) { ticks_ = ticks; }

 private:
  int64_t ticks_;
};

class InputRecorder {
 public:
  // Starts recording `engine`'s input and puts a latched real clock in as its local clock. Make
  // it before the first frame; `level` is the build index the game is asked to begin at.
  InputRecorder(Engine& engine, uint64_t seed, int level);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Call just before each engine step with the frame length given to it.
  void beforeStep(float frameSeconds);
  int64_t frames() const { return static_cast<int64_t>(replay_.frameTimes.size()); }
  // The game opens its first level with the start menu; the replay does the same.
  void setStartMenu(bool shown) { replay_.startMenu = shown; }
  nlohmann::json toJson() const;
  // Throws std::runtime_error naming the file when it cannot be written.
  void write(const std::filesystem::path& file) const;

 private:
  void hear(const DeviceEvent& e);

  Engine& engine_;
  LatchedClock* clock_ = nullptr;
  ReplayInfo replay_;
  std::optional<Vec2> screen_;
  std::unique_ptr<nlohmann::json> events_;
  int64_t lastMoveFrame_ = -1;  // the frame of the last event when it was a pointer move
};

// Drives a replay: before each step it sets the clock to the recorded reading and gives the
// recorded frame length. Beyond the recording the frames are `fallbackFrame` long and the clock
// goes on by their length.
class ReplayDriver {
 public:
  ReplayDriver(Engine& engine, ReplayInfo info, float fallbackFrame);
  // The length of frame `index` (0 is the first), with the clock set for it.
  float beforeStep(int64_t index);
  int64_t recordedFrames() const { return static_cast<int64_t>(info_.frameTimes.size()); }

 private:
  ReplayInfo info_;
  ReplayClock* clock_ = nullptr;
  float fallback_;
  float lastLength_ = 0;
};

// Stores a recording's saved state in the current store, before the game starts.
void restorePrefs(const ReplayInfo& info);

}  // namespace tl
