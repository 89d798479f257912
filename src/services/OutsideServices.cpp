/*
 * Keeps one journal for the process and three named services that write to it. Each report passes
 * through record, which stamps it with the time and stores it twice: as JSON in events_ for
 * reading back, and as text in pending_ until flush appends it to the file. Because the journal is
 * shared, sendBufferedEvents on one service also writes the lines of the others.
 */
#include "services/OutsideServices.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace services {

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "?";
}

std::string formatClockTicks(int64_t ticks) {
  // Days since 1970-01-01, then the civil date of that day count.
  static const int64_t epoch = tl::ticksFromDate(1970, 1, 1);
  int64_t rel = ticks - epoch;
  // Rounds down for times before 1970 as well: one tick before the epoch gives day -1 and the last
  // tick of that day, where plain division would give day 0 and a negative remainder.
  int64_t days = rel >= 0 ? rel / tl::kTicksPerDay : -((-rel + tl::kTicksPerDay - 1) / tl::kTicksPerDay);
  int64_t inDay = rel - days * tl::kTicksPerDay;
  // Years are counted from 1 March here, which puts the leap day last. For 1970-01-01, z is
  // 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, giving day 1 and month 1.
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February still belong to the previous March-based year, so they add one: 369 +
  // 1600 + 1 = 1970.
  int64_t year = yoe + era * 400 + (month <= 2);
  int64_t ms = inDay / (tl::kTicksPerSecond / 1000);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld.%03lld", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return buf;
}

namespace {
// Follows the engine's clock when there is an engine, and the real clock for events recorded
// without one.
int64_t clockNow() {
  if (tl::Engine* engine = tl::Engine::currentOrNull()) return engine->clock().nowTicks();
  return tl::RealClock().nowTicks();
}

struct Services {
  EventJournal journal;
  OutsideService events{"events"};
  OutsideService progress{"progress"};
  OutsideService social{"social"};
};
Services& services() {
  static Services s;
  return s;
}
const bool registered = [] {
  tl::statics::registerReset("OutsideServices", [] {
    // A fresh engine starts a fresh journal; a run flushes its own lines before it ends.
    Services& s = services();
    s.journal.clear();
    // With no directory, flush does nothing and new lines stay pending until one is set.
    s.journal.setDirectory({});
    s.events.resetState();
    s.progress.resetState();
    s.social.resetState();
  });
  return true;
}();
}  // namespace

EventJournal& journal() { return services().journal; }
OutsideService& eventReporter() { return services().events; }
OutsideService& progressionTracker() { return services().progress; }
OutsideService& socialService() { return services().social; }

void EventJournal::setDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }

void EventJournal::record(const std::string& service, const std::string& event, nlohmann::ordered_json parameters) {
  nlohmann::ordered_json line;
  line["service"] = service;
  line["event"] = event;
  // Events without parameters get an empty object, so the field is never null.
  line["parameters"] = parameters.is_null() ? nlohmann::ordered_json::object() : std::move(parameters);
  line["time"] = formatClockTicks(clockNow());
  // The text must be made first, since the next statement moves the line away.
  pending_.push_back(line.dump());
  events_.push_back(std::move(line));
}

void EventJournal::flush() {
  if (pending_.empty() || directory_.empty()) return;
  std::filesystem::path file = directory_ / kFileName;
  std::error_code ec;
  // The error code form does not throw for a directory that cannot be made; the stream check below
  // catches the failure.
  std::filesystem::create_directories(directory_, ec);
  // Append mode keeps the lines of earlier runs, and binary mode keeps '\n' unchanged on every
  // platform.
  std::ofstream out(file, std::ios::app | std::ios::binary);
  for (const auto& line : pending_) out << line << '\n';
  out.flush();
  if (!out) {
    tl::log::error("Could not write the analytics events to " + file.string() + "; they are kept for the next try");
    return;
  }
  pending_.clear();
}

void EventJournal::clear() {
  events_.clear();
  pending_.clear();
}

void OutsideService::initialise() {
  initialised_ = true;
  journal().record(name_, "initialise", {});
}

void OutsideService::logActivation() { journal().record(name_, "app_activation", {}); }

void OutsideService::reportEvent(const std::string& event, const EventParams& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& entry : parameters) {
    const std::string& key = entry.first;
    // Integers stay JSON numbers and text stays strings; if a key repeats, the later value wins.
    std::visit([&](const auto& v) { params[key] = v; }, entry.second);
  }
  journal().record(name_, event, std::move(params));
}

void OutsideService::designEvent(const std::string& event) {
  journal().record(name_, "design", {{"name", event}});
}

void OutsideService::progressionEvent(ProgressionStatus status, const std::string& progression) {
  journal().record(name_, "progression", {{"status", progressionStatusName(status)}, {"name", progression}});
}

void OutsideService::sendBufferedEvents() { journal().flush(); }

}  // namespace services
