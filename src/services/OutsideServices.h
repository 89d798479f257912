#pragma once
// Our own stand-ins for the outside services the game reports to: an event reporter (events by
// name with an ordered parameter map, sent in batches), a progression tracker (design and
// progression events) and a social service started at boot. Every call is written to the event
// journal: one JSON line per event with the service, the event, its parameters and the time of the
// local clock. The journal keeps the lines in memory and appends them to `analytics.jsonl` in the
// data directory when a service sends its buffered events (and when the journal is flushed at
// the end of a run).
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

using ParamValue = std::variant<int, std::string>;
using EventParams = std::vector<std::pair<std::string, ParamValue>>;
enum class ProgressionStatus { Start, Complete, Fail };
const char* progressionStatusName(ProgressionStatus status);

class EventJournal {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Where analytics.jsonl is written; an empty path keeps the lines in memory only.
  void setDirectory(std::filesystem::path directory);
  const std::filesystem::path& directory() const { return directory_; }

  void record(const std::string& service, const std::string& event, nlohmann::ordered_json parameters);
  // Appends the lines not yet written to the file. A write failure is logged and the lines are
  // kept for the next flush.
  void flush();
  // Every line of this run, in order.
  const std::vector<nlohmann::ordered_json>& events() const { return events_; }
  size_t pendingCount() const { return pending_.size(); }
  void clear();

 private:
  std::filesystem::path directory_;
  std::vector<nlohmann::ordered_json> events_;
  std::vector<std::string> pending_;
};

// The process's journal; a fresh engine starts a fresh one (lines not flushed by then are dropped).
EventJournal& journal();

class OutsideService {
 public:
  explicit OutsideService(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  bool isInitialised() const { return initialised_; }
  void initialise();
  void logActivation();
  void reportEvent(const std::string& event, const EventParams& parameters = {});
  void designEvent(const std::string& event);
  void progressionEvent(ProgressionStatus status, const std::string& progression);
  void sendBufferedEvents();

  void resetState() { initialised_ = false; }

 private:
  std::string name_;
  bool initialised_ = false;
};

// The event reporter ("events"), the progression tracker ("progress") and the social service
// ("social").
OutsideService& eventReporter();
OutsideService& progressionTracker();
OutsideService& socialService();

// "2026-01-01 12:00:00.000" for local-clock ticks.
std::string formatClockTicks(int64_t ticks);

}  // namespace services
