#include "platform/input/Recording.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace tl {

namespace {
using nlohmann::json;

json pair(Vec2 v) { return json::array({static_cast<double>(v.x), static_cast<double>(v.y)}); }

json prefJson(const PrefValue& v) {
  if (v.type == PrefType::Int) return {{"type", "int"}, {"value", v.i}};
  // JSON has no infinity or NaN and the library would write null, so such values go out as text.
  if (!std::isfinite(v.f)) return {{"type", "float"}, {"value", prefValueText(v)}};
  return {{"type", "float"}, {"value", static_cast<double>(v.f)}};
}
}  // namespace

InputRecorder::InputRecorder(Engine& engine, uint64_t seed, int level)
    : engine_(engine), events_(std::make_unique<json>(json::array())) {
  replay_.seed = seed;
  replay_.level = level;
  replay_.prefs = prefs().entries();
  auto clock = std::make_unique<LatchedClock>(std::make_unique<RealClock>());
  // The engine takes over the clock on the next line; this plain pointer stays so that beforeStep
  // can latch it.
  clock_ = clock.get();
  engine_.setClock(std::move(clock));
  Input& input = Input::of(engine_);
  screen_ = input.screenSize();
  input.setListener([this](const DeviceEvent& e) { hear(e); });
}

// The listener captured this, so it must be gone before the recorder is.
InputRecorder::~InputRecorder() { Input::of(engine_).setListener(nullptr); }

void InputRecorder::hear(const DeviceEvent& e) {
  // Events from outside the game (the window) arrive between frames and are taken at the next
  // frame's sample: they belong to the frame about to run, the count of frames run so far. A
  // feeder (the autoplayer) acts inside that sample, after the count has moved on: its events
  // belong to the frame being sampled, as a script replays them.
  const int64_t frame = engine_.time().frameCount() - (Input::of(engine_).feeding() ? 1 : 0);
  if (e.kind == DeviceEvent::Kind::Screen && frames() == 0 && events_->empty()) {
    screen_ = e.value;  // the window's size before the game began
    return;
  }
  json event = {{"frame", frame}};
  switch (e.kind) {
    case DeviceEvent::Kind::PointerDown: event["pointer"] = "down"; event["position"] = pair(e.value); break;
    case DeviceEvent::Kind::PointerMove: event["pointer"] = "move"; event["position"] = pair(e.value); break;
    case DeviceEvent::Kind::PointerUp: event["pointer"] = "up"; break;
    case DeviceEvent::Kind::PointerCancel: event["pointer"] = "cancel"; break;
    case DeviceEvent::Kind::KeyDown: event["key"] = e.key; break;
    case DeviceEvent::Kind::KeyUp: event["key"] = e.key; event["down"] = false; break;
    case DeviceEvent::Kind::Stick: event["axes"] = e.hasValue ? pair(e.value) : json(nullptr); break;
    case DeviceEvent::Kind::Screen: event["screen"] = pair(e.value); break;
  }
  // Within a frame only the last of a run of moves counts.
  const bool move = e.kind == DeviceEvent::Kind::PointerMove;
  if (move && lastMoveFrame_ == frame && !events_->empty()) events_->back() = std::move(event);
  else events_->push_back(std::move(event));
  lastMoveFrame_ = move ? frame : -1;
}

void InputRecorder::beforeStep(float frameSeconds) {
  // The first frame keeps the reading taken when recording began, which anything that read the
  // clock before it saw too.
  if (frames() > 0) clock_->latch();
  replay_.clock.push_back(clock_->nowTicks());
  replay_.frameTimes.push_back(frameSeconds);
}

json InputRecorder::toJson() const {
  json replay = {{"seed", replay_.seed}, {"level", replay_.level}};
  replay["frameTimes"] = json::array();
  for (float t : replay_.frameTimes) replay["frameTimes"].push_back(static_cast<double>(t));
  replay["clock"] = replay_.clock;
  if (replay_.startMenu) replay["startMenu"] = true;
  replay["prefs"] = json::object();
  for (const PrefEntry& e : replay_.prefs) replay["prefs"][e.key] = prefJson(e.value);
  json doc = {{"replay", replay}, {"events", *events_}};
  if (screen_) doc["screen"] = pair(*screen_);
  return doc;
}

void InputRecorder::write(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(file.string() + ": the recording cannot be written");
  out << toJson().dump() << '\n';
  // Closing flushes the buffer, so a write that fails this late still shows in the check below.
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": writing the recording failed");
}

ReplayDriver::ReplayDriver(Engine& engine, ReplayInfo info, float fallbackFrame)
    : info_(std::move(info)), fallback_(fallbackFrame) {
  // Code that reads the clock before the first step already gets the first recorded reading.
  int64_t start = info_.clock.empty() ? ManualClock::defaultStart() : info_.clock.front();
  auto clock = std::make_unique<ReplayClock>(start);
  clock_ = clock.get();
  engine.setClock(std::move(clock));
}

float ReplayDriver::beforeStep(int64_t index) {
  const bool recorded = index >= 0 && index < recordedFrames();
  if (recorded && !info_.clock.empty()) {
    clock_->set(info_.clock[static_cast<size_t>(index)]);
  } else if (index > 0) {
    // lastLength_ is still the previous frame's length here. After three recorded frames, index 3
    // continues from the reading of frame 2 plus the length of frame 2.
    clock_->set(clock_->nowTicks() + secondsToTicks(lastLength_));
  }
  lastLength_ = recorded ? info_.frameTimes[static_cast<size_t>(index)] : fallback_;
  return lastLength_;
}

void restorePrefs(const ReplayInfo& info) {
  // Keys that the recording does not name are not touched.
  for (const PrefEntry& e : info.prefs) {
    if (e.value.type == PrefType::Int) prefs().setInt(e.key, e.value.i);
    else prefs().setFloat(e.key, e.value.f);
  }
}

}  // namespace tl
