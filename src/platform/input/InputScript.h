#pragma once
// Input scripts drive headless runs. A script is JSON:
//   {"screen": [1080, 1920],
//    "events": [
//      {"frame": 10, "axes": [0, 1], "frames": 60},      stick axes for 60 frames
//      {"time": 2.5, "axes": [1, 0]},                    stick axes until {"axes": null}
//      {"frame": 90, "axes": null},
//      {"frame": 100, "pointer": "down", "position": [540, 300]},
//      {"frame": 110, "pointer": "move", "position": [600, 300]},
//      {"frame": 120, "pointer": "up"},
//      {"frame": 130, "pointer": "cancel"},               let go with no release (focus lost)
//      {"frame": 5, "key": "W", "frames": 3},            a key held for 3 frames
//      {"frame": 9, "key": "E", "down": false},
//      {"frame": 200, "screen": [1280, 720]}]}             the window was resized
// Each event happens at a frame (0 is the first frame) or at a time (unscaled seconds since the
// start); a duration in "frames" or "seconds" adds the matching end. Script axes imply a held
// pointer and their end is a release.
//
// A recorded game also carries what its replay needs to come out the same:
//   "replay": {"seed": 7, "level": 1,             the random seed and the build index it began at
//              "frameTimes": [0.0166, 0.0171],    the real length of every frame, in order
//              "clock": [638...],                 the local clock's ticks during every frame
//              "prefs": {"Key": {"type": "int", "value": 3}}}   the saved state it began with
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathUtil.h"
#include "platform/prefs/PrefValue.h"

namespace tl {

class Engine;
class Input;

// What a recorded game needs beyond its input to be replayed exactly.
struct ReplayInfo {
  uint64_t seed = 1;
  int level = -1;  // -1: the boot scene
  std::vector<float> frameTimes;
  std::vector<int64_t> clock;  // one reading per frame; as many as frameTimes
  std::vector<PrefEntry> prefs;
};

class InputScript {
 public:
  enum class Kind { Axes, AxesEnd, PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Screen };
  struct Action {
    Kind kind;
    std::optional<int64_t> frame;
    std::optional<double> time;
    Vec2 value{0.0f};
    std::string key;
    bool hasPosition = false;
  };

  // Throws std::runtime_error naming the file and the field on bad input.
  static InputScript load(const std::filesystem::path& file);
  static InputScript parse(const nlohmann::json& doc, const std::string& source);

  const std::vector<Action>& actions() const { return actions_; }
  std::optional<Vec2> screen() const { return screen_; }
  // Present in recorded games.
  const std::optional<ReplayInfo>& replay() const { return replay_; }
  // True once every action has been applied.
  bool finished() const { return allDone(); }

  // Applies every action that is due at the start of frame `frame` at unscaled time `time`.
  void apply(Input& input, int64_t frame, double time);
  // Feeds `engine`'s input module from this script, frame by frame.
  static void attach(Engine& engine, std::shared_ptr<InputScript> script);

 private:
  bool allDone() const;
  std::vector<Action> actions_;
  std::vector<bool> next_;  // done flags
  // earliest_[i]: the first frame at which any action from i on can be due (0 for timed ones),
  // so a frame stops looking once the rest lie ahead; firstPending_ skips the applied prefix.
  std::vector<int64_t> earliest_;
  size_t firstPending_ = 0;
  std::optional<Vec2> screen_;
  std::optional<ReplayInfo> replay_;
};

}  // namespace tl
