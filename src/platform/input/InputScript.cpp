/*
 * Turns a JSON document into a flat list of timed input actions and plays them into Input as
 * frames pass. parse refuses bad input with a runtime_error that names the place, splits an event
 * with a duration into a start and an end action, and works out for each list position the
 * earliest frame from there on. apply, called by the feeder that attach installs, fires each
 * action once when its frame or time has come, and uses those earliest frames to stop its scan
 * early.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/JsonLimits.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tl {

namespace {
using nlohmann::json;

// %g keeps six significant digits, so in messages 100000 stays as it is while kMaxSeconds, about
// 35791394.1, reads 3.57914e+07.
std::string prefNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Never returns, so callers may use a value right after the check that calls this.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// The longest run there is: the frame counter of a run is 32-bit, at 60 frames a second.
constexpr int64_t kMaxFrame = std::numeric_limits<int32_t>::max();
constexpr double kMaxSeconds = static_cast<double>(kMaxFrame) / 60.0;
constexpr double kMaxScreen = 100000;

// Both bounds are allowed. The range is checked as double before the narrowing to float, so a
// number too large for a float is refused instead of converted.
Vec2 readPair(const json& v, const std::string& where, double min, double max) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) fail(where, "expected two numbers");
  for (int i = 0; i < 2; ++i) {
    double x = v[i].get<double>();
    if (!std::isfinite(x) || x < min || x > max)
      fail(where, "expected two numbers from " + prefNumber(min) + " to " + prefNumber(max) + ", got " + v.dump());
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

// A whole number from `min` to kMaxFrame (frames), whatever JSON type the number arrived as.
std::optional<int64_t> readFrame(const json& v, int64_t min) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // The upper limit is tested while the value is still unsigned, so the cast to signed cannot
    // wrap.
    if (u > static_cast<uint64_t>(kMaxFrame) || static_cast<int64_t>(u) < min) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  // A number written as 5.0 parses as a JSON float and is refused, though its value is whole.
  if (!v.is_number_integer()) return std::nullopt;
  int64_t i = v.get<int64_t>();
  if (i < min || i > kMaxFrame) return std::nullopt;
  return i;
}

// With includeMin false the minimum itself is refused: a start time of 0 is fine, a duration of 0
// is not.
std::optional<double> readSeconds(const json& v, double min, bool includeMin) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  if (!std::isfinite(d) || d > kMaxSeconds || d < min || (!includeMin && d == min)) return std::nullopt;
  return d;
}

// Each field may be left out and then keeps the default of ReplayInfo. Unknown names are refused,
// so a misspelt field cannot pass as an absent one.
ReplayInfo parseReplay(const json& r, const std::string& where) {
  if (!r.is_object()) fail(where, "expected an object");
  for (auto it = r.begin(); it != r.end(); ++it) {
    const std::string& k = it.key();
    if (k != "seed" && k != "level" && k != "frameTimes" && k != "clock" && k != "prefs") fail(where + "." + k, "unknown field");
  }
  ReplayInfo info;
  if (r.contains("seed")) {
    if (!r["seed"].is_number_unsigned()) fail(where + ".seed", "expected a whole number >= 0");
    info.seed = r["seed"].get<uint64_t>();
  }
  if (r.contains("level")) {
    if (!isWholeNumberIn(r["level"], -1, 1'000'000))
      fail(where + ".level", "expected a build index (-1 for the boot scene)");
    info.level = r["level"].get<int>();
  }
  if (r.contains("frameTimes")) {
    const json& t = r["frameTimes"];
    if (!t.is_array()) fail(where + ".frameTimes", "expected a list of seconds");
    for (size_t i = 0; i < t.size(); ++i) {
      // Written as a negated >= so that a NaN, for which the comparison is false, fails too.
      if (!t[i].is_number() || !(t[i].get<double>() >= 0) || t[i].get<double>() > 3600)
        fail(where + ".frameTimes[" + std::to_string(i) + "]", "expected seconds from 0 to 3600");
      info.frameTimes.push_back(t[i].get<float>());
    }
  }
  if (r.contains("clock")) {
    const json& c = r["clock"];
    if (!c.is_array()) fail(where + ".clock", "expected a list of clock ticks");
    for (size_t i = 0; i < c.size(); ++i) {
      if (!c[i].is_number_integer()) fail(where + ".clock[" + std::to_string(i) + "]", "expected clock ticks");
      info.clock.push_back(c[i].get<int64_t>());
    }
  }
  // An absent or empty clock goes with any number of frame times, but three readings beside two
  // frame times fail.
  if (!info.clock.empty() && info.clock.size() != info.frameTimes.size())
    fail(where + ".clock", "needs one reading for each of the " + std::to_string(info.frameTimes.size()) + " frame times");
  if (r.contains("prefs")) {
    const json& p = r["prefs"];
    if (!p.is_object()) fail(where + ".prefs", "expected an object of saved keys");
    for (auto it = p.begin(); it != p.end(); ++it) {
      const std::string at = where + ".prefs." + it.key();
      const json& v = it.value();
      if (!v.is_object() || !v.contains("type") || !v.contains("value")) fail(at, "expected {\"type\", \"value\"}");
      const std::string type = v["type"].is_string() ? v["type"].get<std::string>() : "";
      if (type == "int") {
        // The range is checked first because get<int32_t> narrows without an error.
        if (!isWholeNumberIn(v["value"], INT32_MIN, INT32_MAX))
          fail(at + ".value", "expected a 32-bit integer");
        info.prefs.push_back({it.key(), PrefValue::ofInt(v["value"].get<int32_t>())});
      } else if (type == "float") {
        float f = 0;
        // JSON has no number for NaN or the infinities, so those three arrive as strings.
        if (v["value"].is_number()) f = v["value"].get<float>();
        else if (v["value"] == "nan") f = std::numeric_limits<float>::quiet_NaN();
        else if (v["value"] == "inf") f = std::numeric_limits<float>::infinity();
        else if (v["value"] == "-inf") f = -std::numeric_limits<float>::infinity();
        else fail(at + ".value", "expected a number");
        info.prefs.push_back({it.key(), PrefValue::ofFloat(f)});
      } else {
        fail(at + ".type", "expected \"int\" or \"float\"");
      }
    }
  }
  return info;
}

// Looks at names only; which fields may stand together is left to parse.
void checkKnownFields(const json& e, const std::string& where) {
  static const char* known[] = {"frame", "time", "frames", "seconds", "axes", "pointer", "position", "key", "down", "screen"};
  for (auto it = e.begin(); it != e.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) fail(where + "." + it.key(), "unknown field");
  }
}
}  // namespace

// The path becomes the prefix of parse's messages, as in "run.json: events[3].key: expected a key
// name".
InputScript InputScript::load(const std::filesystem::path& file) {
  return parse(readJsonFile(file, "input script"), file.string());
}

InputScript InputScript::parse(const json& doc, const std::string& source) {
  InputScript script;
  if (!doc.is_object()) fail(source, "expected an object with \"events\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "events" && it.key() != "screen" && it.key() != "replay") fail(source + ": " + it.key(), "unknown field");
  if (doc.contains("replay")) script.replay_ = parseReplay(doc["replay"], source + ": replay");
  if (doc.contains("screen")) {
    script.screen_ = readPair(doc["screen"], source + ": screen", 1, kMaxScreen);
  }
  if (!doc.contains("events") || !doc["events"].is_array()) fail(source + ": events", "expected a list of events");
  const json& events = doc["events"];
  // Positions lie on the screen, or on the largest one the script switches to.
  Vec2 widest = script.screen_.value_or(Vec2(kDefaultScreenWidth, kDefaultScreenHeight));
  // Malformed screen events are passed over here because the main loop reports them with their
  // index. The maximum is taken per axis: screens of 1080 x 1920 and 1920 x 1080 together allow
  // positions up to 1920 x 1920, whichever is current when the event fires.
  for (const json& e : events)
    if (e.is_object() && e.contains("screen") && e["screen"].is_array() && e["screen"].size() == 2 &&
        isDataFloat(e["screen"][0]) && isDataFloat(e["screen"][1]))
      widest = glm::max(widest, Vec2(e["screen"][0].get<float>(), e["screen"][1].get<float>()));
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string where = source + ": events[" + std::to_string(i) + "]";
    const json& e = events[i];
    if (!e.is_object()) fail(where, "expected an object");
    checkKnownFields(e, where);
    Action a{Kind::Axes, std::nullopt, std::nullopt, Vec2(0.0f), {}, false};
    // Equal answers mean both or neither, so one test refuses both cases.
    if (e.contains("frame") == e.contains("time")) fail(where, "needs exactly one of \"frame\" and \"time\"");
    if (e.contains("frame")) {
      a.frame = readFrame(e["frame"], 0);
      if (!a.frame) fail(where + ".frame", "expected a frame number from 0 to " + std::to_string(kMaxFrame));
    } else {
      a.time = readSeconds(e["time"], 0, true);
      if (!a.time) fail(where + ".time", "expected seconds from 0 to " + prefNumber(kMaxSeconds));
    }
    int kinds = e.contains("axes") + e.contains("pointer") + e.contains("key") + e.contains("screen");
    if (kinds != 1) fail(where, "needs exactly one of \"axes\", \"pointer\", \"key\" and \"screen\"");

    std::optional<Action> end;
    // Fills `end` with the action that undoes this event, in the unit the start uses: frame 10
    // with frames 5 ends at frame 15, time 1.5 with seconds 0.5 ends at 2. With neither field
    // `end` stays empty, and the input stays as set until another event changes it.
    auto withDuration = [&](Action finish) {
      if (e.contains("frames")) {
        auto frames = readFrame(e["frames"], 1);
        if (!frames) fail(where + ".frames", "expected a count from 1 to " + std::to_string(kMaxFrame));
        if (!a.frame) fail(where + ".frames", "a duration in frames needs a \"frame\"");
        finish.frame = *a.frame + *frames;  // both at most 2^31 - 1: no overflow
        end = finish;
      } else if (e.contains("seconds")) {
        auto seconds = readSeconds(e["seconds"], 0, false);
        if (!seconds) fail(where + ".seconds", "expected seconds above 0, up to " + prefNumber(kMaxSeconds));
        if (!a.time) fail(where + ".seconds", "a duration in seconds needs a \"time\"");
        finish.time = *a.time + *seconds;
        end = finish;
      }
    };

    if (e.contains("axes")) {
      // null lets the stick go, unlike [0, 0], which keeps it set and so keeps the pointer held.
      if (e["axes"].is_null()) {
        a.kind = Kind::AxesEnd;
      } else {
        a.kind = Kind::Axes;
        a.value = readPair(e["axes"], where + ".axes", -1, 1);
        withDuration(Action{Kind::AxesEnd, std::nullopt, std::nullopt, Vec2(0.0f), {}, false});
      }
    } else if (e.contains("screen")) {
      a.kind = Kind::Screen;
      a.value = readPair(e["screen"], where + ".screen", 1, kMaxScreen);
    } else if (e.contains("pointer")) {
      const json& p = e["pointer"];
      std::string what = p.is_string() ? p.get<std::string>() : "";
      if (what == "down") a.kind = Kind::PointerDown;
      else if (what == "move") a.kind = Kind::PointerMove;
      else if (what == "up") a.kind = Kind::PointerUp;
      else if (what == "cancel") a.kind = Kind::PointerCancel;
      else fail(where + ".pointer", "expected \"down\", \"move\", \"up\" or \"cancel\"");
      if (e.contains("position")) {
        const Vec2 screen = widest;
        // The longer side bounds both numbers at first: on a 1080 x 1920 screen (1500, 100) passes
        // here and is refused by the per-axis test that follows.
        a.value = readPair(e["position"], where + ".position", 0, std::max(screen.x, screen.y));
        if (a.value.x > screen.x || a.value.y > screen.y)
          fail(where + ".position", "is off the " + prefNumber(screen.x) + " x " + prefNumber(screen.y) + " screen");
        a.hasPosition = true;
      }
      else if (a.kind == Kind::PointerMove) fail(where + ".position", "a move needs a position");
      if (a.kind == Kind::PointerDown) withDuration(Action{Kind::PointerUp, std::nullopt, std::nullopt, Vec2(0.0f), {}, false});
    } else {
      if (!e["key"].is_string() || e["key"].get<std::string>().empty()) fail(where + ".key", "expected a key name");
      a.key = e["key"].get<std::string>();
      // A key event without "down" is a press.
      bool down = true;
      if (e.contains("down")) {
        if (!e["down"].is_boolean()) fail(where + ".down", "expected true or false");
        down = e["down"].get<bool>();
      }
      a.kind = down ? Kind::KeyDown : Kind::KeyUp;
      if (down) withDuration(Action{Kind::KeyUp, std::nullopt, std::nullopt, Vec2(0.0f), a.key, false});
    }
    script.actions_.push_back(a);
    // The end sits right after its start, not in order of time, so frames need not rise along the
    // list.
    if (end) script.actions_.push_back(*end);
  }
  // next_ holds one flag for each action, set once that action has fired.
  script.next_.assign(script.actions_.size(), false);
  script.earliest_.assign(script.actions_.size(), 0);
  int64_t earliest = std::numeric_limits<int64_t>::max();
  // Going backwards makes earliest_[i] the lowest frame of action i and those after it: frames 30,
  // 5, 20 give 5, 5, 20. An action timed in seconds counts as 0, as its frame is not known, so the
  // scan in apply cannot stop before reaching it.
  for (size_t i = script.actions_.size(); i-- > 0;) {
    const Action& a = script.actions_[i];
    earliest = std::min(earliest, a.frame ? *a.frame : 0);
    script.earliest_[i] = earliest;
  }
  return script;
}

// A script without actions is done from the start.
bool InputScript::allDone() const {
  for (bool d : next_)
    if (!d) return false;
  return true;
}

// Actions that are due in the same call fire in list order, whatever their own frames. One whose
// moment was skipped still fires, late, because the test is at or after. firstPending_ moves only
// over actions that have fired, so a finished opening stretch is not scanned again.
void InputScript::apply(Input& input, int64_t frame, double time) {
  while (firstPending_ < actions_.size() && next_[firstPending_]) ++firstPending_;
  for (size_t i = firstPending_; i < actions_.size(); ++i) {
    // No action from here on has a frame that has come, and none is timed in seconds.
    if (earliest_[i] > frame) break;
    if (next_[i]) continue;
    const Action& a = actions_[i];
    // The small tolerance lets a time summed from frame steps that lands a hair below the target
    // still count as reached.
    bool due = a.frame ? frame >= *a.frame : time + 1e-9 >= *a.time;
    if (!due) continue;
    // Marked before the call, so an action whose call throws is not tried again.
    next_[i] = true;
    switch (a.kind) {
      case Kind::Axes: input.setStick(a.value); break;
      case Kind::AxesEnd: input.setStick(std::nullopt); break;
      // Without a position of its own the press lands where the last sampled frame had the
      // pointer.
      case Kind::PointerDown: input.pointerDown(a.hasPosition ? a.value : input.pointerPosition()); break;
      case Kind::PointerMove: input.pointerMove(a.value); break;
      case Kind::PointerUp: input.pointerUp(); break;
      case Kind::PointerCancel: input.pointerCancel(); break;
      case Kind::KeyDown: input.keyDown(a.key); break;
      case Kind::KeyUp: input.keyUp(a.key); break;
      case Kind::Screen: input.setScreenSize(a.value); break;
    }
  }
}

// The screen size is set at once, not at the first frame, so it already holds before any sample.
// The feeder shares ownership of the script, so the caller may drop its pointer, but it holds the
// engine by plain pointer. Attaching another script replaces this feeder.
void InputScript::attach(Engine& engine, std::shared_ptr<InputScript> script) {
  Input& input = Input::of(engine);
  if (script->screen()) input.setScreenSize(*script->screen());
  Engine* e = &engine;
  // The sample opens the frame: the script sees the frame's index (0 for the first) and the
  // real time at its start.
  input.setFeeder([script, e](Input& in) {
    const Time& t = e->time();
    // A frame count of 3 and a time of 0.3 with a step of 0.1 give the script frame 2 and time
    // 0.2.
    script->apply(in, t.frameCount() - 1, t.unscaledTime() - t.unscaledDeltaTime());
  });
}

}  // namespace tl
