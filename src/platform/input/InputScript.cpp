#include "platform/input/InputScript.h"

#include <algorithm>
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

std::string prefNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// The longest run there is: the frame counter of a run is 32-bit, at 60 frames a second.
constexpr int64_t kMaxFrame = std::numeric_limits<int32_t>::max();
constexpr double kMaxSeconds = static_cast<double>(kMaxFrame) / 60.0;
constexpr double kMaxScreen = 100000;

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
    if (u > static_cast<uint64_t>(kMaxFrame) || static_cast<int64_t>(u) < min) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  int64_t i = v.get<int64_t>();
  if (i < min || i > kMaxFrame) return std::nullopt;
  return i;
}

std::optional<double> readSeconds(const json& v, double min, bool includeMin) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  if (!std::isfinite(d) || d > kMaxSeconds || d < min || (!includeMin && d == min)) return std::nullopt;
  return d;
}

void checkKnownFields(const json& e, const std::string& where) {
  static const char* known[] = {"frame", "time", "frames", "seconds", "axes", "pointer", "position", "key", "down"};
  for (auto it = e.begin(); it != e.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) fail(where + "." + it.key(), "unknown field");
  }
}
}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) {
  return parse(readJsonFile(file, "input script"), file.string());
}

InputScript InputScript::parse(const json& doc, const std::string& source) {
  InputScript script;
  if (!doc.is_object()) fail(source, "expected an object with \"events\"");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "events" && it.key() != "screen") fail(source + ": " + it.key(), "unknown field");
  if (doc.contains("screen")) {
    script.screen_ = readPair(doc["screen"], source + ": screen", 1, kMaxScreen);
  }
  if (!doc.contains("events") || !doc["events"].is_array()) fail(source + ": events", "expected a list of events");
  const json& events = doc["events"];
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string where = source + ": events[" + std::to_string(i) + "]";
    const json& e = events[i];
    if (!e.is_object()) fail(where, "expected an object");
    checkKnownFields(e, where);
    Action a{Kind::Axes, std::nullopt, std::nullopt, Vec2(0.0f), {}, false};
    if (e.contains("frame") == e.contains("time")) fail(where, "needs exactly one of \"frame\" and \"time\"");
    if (e.contains("frame")) {
      a.frame = readFrame(e["frame"], 0);
      if (!a.frame) fail(where + ".frame", "expected a frame number from 0 to " + std::to_string(kMaxFrame));
    } else {
      a.time = readSeconds(e["time"], 0, true);
      if (!a.time) fail(where + ".time", "expected seconds from 0 to " + prefNumber(kMaxSeconds));
    }
    int kinds = e.contains("axes") + e.contains("pointer") + e.contains("key");
    if (kinds != 1) fail(where, "needs exactly one of \"axes\", \"pointer\" and \"key\"");

    std::optional<Action> end;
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
      if (e["axes"].is_null()) {
        a.kind = Kind::AxesEnd;
      } else {
        a.kind = Kind::Axes;
        a.value = readPair(e["axes"], where + ".axes", -1, 1);
        withDuration(Action{Kind::AxesEnd, std::nullopt, std::nullopt, Vec2(0.0f), {}, false});
      }
    } else if (e.contains("pointer")) {
      const json& p = e["pointer"];
      std::string what = p.is_string() ? p.get<std::string>() : "";
      if (what == "down") a.kind = Kind::PointerDown;
      else if (what == "move") a.kind = Kind::PointerMove;
      else if (what == "up") a.kind = Kind::PointerUp;
      else fail(where + ".pointer", "expected \"down\", \"move\" or \"up\"");
      if (e.contains("position")) {
        const Vec2 screen = script.screen_.value_or(Vec2(kDefaultScreenWidth, kDefaultScreenHeight));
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
      bool down = true;
      if (e.contains("down")) {
        if (!e["down"].is_boolean()) fail(where + ".down", "expected true or false");
        down = e["down"].get<bool>();
      }
      a.kind = down ? Kind::KeyDown : Kind::KeyUp;
      if (down) withDuration(Action{Kind::KeyUp, std::nullopt, std::nullopt, Vec2(0.0f), a.key, false});
    }
    script.actions_.push_back(a);
    if (end) script.actions_.push_back(*end);
  }
  script.next_.assign(script.actions_.size(), false);
  return script;
}

bool InputScript::allDone() const {
  for (bool d : next_)
    if (!d) return false;
  return true;
}

void InputScript::apply(Input& input, int64_t frame, double time) {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (next_[i]) continue;
    const Action& a = actions_[i];
    bool due = a.frame ? frame >= *a.frame : time + 1e-9 >= *a.time;
    if (!due) continue;
    next_[i] = true;
    switch (a.kind) {
      case Kind::Axes: input.setStick(a.value); break;
      case Kind::AxesEnd: input.setStick(std::nullopt); break;
      case Kind::PointerDown: input.pointerDown(a.hasPosition ? a.value : input.pointerPosition()); break;
      case Kind::PointerMove: input.pointerMove(a.value); break;
      case Kind::PointerUp: input.pointerUp(); break;
      case Kind::KeyDown: input.keyDown(a.key); break;
      case Kind::KeyUp: input.keyUp(a.key); break;
    }
  }
}

void InputScript::attach(Engine& engine, std::shared_ptr<InputScript> script) {
  Input& input = Input::of(engine);
  if (script->screen()) input.setScreenSize(*script->screen());
  Engine* e = &engine;
  input.setFeeder([script, e](Input& in) { script->apply(in, e->time().frameCount(), e->time().unscaledTime()); });
}

}  // namespace tl
