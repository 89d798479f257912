/*
 * Translates level events into records for the outside services or into log lines. The event
 * reporter path flushes after every event, while the progression tracker path only records, so its
 * lines wait in the shared journal until something flushes it. One process-wide flag, shared by
 * all GameAnalyticsProvider objects, keeps the tracker from being initialised again by each new
 * provider.
 */
#include "services/Analytics.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "services/OutsideServices.h"

namespace game {

using services::EventParams;
using services::ProgressionStatus;

namespace {
// Common end report for finished, failed and restarted levels; only the result text differs.
// Losing level 3 after 40 seconds records level_number 3, result "fail" and time 40.
void levelFinish(int level, const char* result, int totalSeconds) {
  services::OutsideService& reporter = services::eventReporter();
  reporter.reportEvent("level_finish", EventParams{{"level_number", level}, {"result", std::string(result)},
                                                   {"time", totalSeconds}});
  reporter.sendBufferedEvents();
}

// A static inside the function exists from its first use, so the order in which static
// initialisers run does not matter.
bool& gameAnalyticsWasInit() {
  static bool wasInit = false;
  return wasInit;
}
// The variable exists for its initialiser, which registers the reset at program start. After that
// reset runs, the next provider initialises the tracker again.
const bool registered = [] {
  tl::statics::registerReset("GameAnalyticsProvider._wasInit", [] { gameAnalyticsWasInit() = false; });
  return true;
}();
}  // namespace

// --- VaroAnalytics ---------------------------------------------------------------------------

void VaroAnalytics::CustomEvent(const std::string& id) {
  services::eventReporter().reportEvent(id);
  services::eventReporter().sendBufferedEvents();
}

void VaroAnalytics::LevelStart(int index) {
  services::eventReporter().reportEvent("level_start", EventParams{{"level_number", index}});
  services::eventReporter().sendBufferedEvents();
}

void VaroAnalytics::LevelFinish(int index, int totalSeconds) { levelFinish(index, "complete", totalSeconds); }
void VaroAnalytics::FailLevel(int level, int totalSeconds) { levelFinish(level, "fail", totalSeconds); }
// A restart carries the same "fail" result as a lost level, so the event reporter's records do not
// tell the two apart.
void VaroAnalytics::Restart(int level, int totalSeconds) { levelFinish(level, "fail", totalSeconds); }

// --- GameAnalyticsProvider -------------------------------------------------------------------

GameAnalyticsProvider::GameAnalyticsProvider() {
  if (!gameAnalyticsWasInit()) {
    gameAnalyticsWasInit() = true;
    services::progressionTracker().initialise();
  }
}

bool GameAnalyticsProvider::wasInit() { return gameAnalyticsWasInit(); }

std::string GameAnalyticsProvider::progressionName(int level) {
  char buf[24];
  // The width pads but does not cut: 12345 stays "12345". The buffer has room for any 32-bit int
  // with its sign.
  std::snprintf(buf, sizeof buf, "%04d", level);
  return buf;
}

void GameAnalyticsProvider::CustomEvent(const std::string& id) { services::progressionTracker().designEvent(id); }

void GameAnalyticsProvider::LevelStart(int index) {
  services::progressionTracker().progressionEvent(ProgressionStatus::Start, progressionName(index));
}

// The duration is ignored here and in the two methods below, because a progression event carries
// just a status and a name.
void GameAnalyticsProvider::LevelFinish(int index, int) {
  services::progressionTracker().progressionEvent(ProgressionStatus::Complete, progressionName(index));
}

void GameAnalyticsProvider::FailLevel(int level, int) {
  services::progressionTracker().progressionEvent(ProgressionStatus::Fail, progressionName(level));
}

void GameAnalyticsProvider::Restart(int level, int) {
  // The design event comes first and marks the failure after it as a restart: level 7 records
  // "Restart_0007", then a fail for "0007".
  services::progressionTracker().designEvent("Restart_" + progressionName(level));
  services::progressionTracker().progressionEvent(ProgressionStatus::Fail, progressionName(level));
}

// --- LoggerAnalytics -------------------------------------------------------------------------

void LoggerAnalytics::CustomEvent(const std::string& id) { tl::log::info("<color=red>Custom_" + id + "</color>"); }

void LoggerAnalytics::LevelStart(int index) {
  tl::log::info("<color=red>LevelStart_" + std::to_string(index) + "</color>");
}

// Levels are not padded in log lines: level 3 after 42 seconds reads "LevelFinish_3: 42 seconds"
// inside the colour tags.
void LoggerAnalytics::LevelFinish(int index, int totalSeconds) {
  tl::log::info("<color=red>LevelFinish_" + std::to_string(index) + ": " + std::to_string(totalSeconds) +
                " seconds</color>");
}

void LoggerAnalytics::FailLevel(int level, int totalSeconds) {
  tl::log::info("<color=red>FailLevel_" + std::to_string(level) + ": " + std::to_string(totalSeconds) +
                " seconds</color>");
}

void LoggerAnalytics::Restart(int level, int totalSeconds) {
  tl::log::info("<color=red>Restart_" + std::to_string(level) + ": " + std::to_string(totalSeconds) +
                " seconds</color>");
}

}  // namespace game
