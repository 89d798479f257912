/*
 * Drives the analytics handler and its providers, then checks what comes out in the shared event
 * journal, the log or the journal's file. Most tests follow one path: build an Engine, call a
 * handler or provider, and read back the journal entries of one service as text. A handler lives
 * in a scene, so loading another scene gives a new one, while the providers are plain objects. The
 * journal is reached through a global accessor, and the tests expect it to hold nothing from an
 * earlier Engine. The last two tests cover when buffered events reach the disk and how their times
 * are written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TempDir.h"
#include "TestSupport.h"
#include "platform/core/Clock.h"
#include "services/AnalyticsHandler.h"
#include "services/OutsideServices.h"

using namespace testing_support;
using game::AnalyticsHandler;
using tl::Engine;

namespace {

// Entries keep journal order, and the parameters are dumped as compact JSON, so the expected
// strings in the tests depend on key order and spacing as well as on values.
std::vector<std::string> linesOf(const std::string& service) {
  std::vector<std::string> out;
  for (const auto& e : services::journal().events())
    if (e["service"] == service) out.push_back(e["event"].get<std::string>() + " " + e["parameters"].dump());
  return out;
}

// The scene owns the component. The reference holds while that scene is loaded, so a second call
// on the same engine must not be mixed with the result of the first.
AnalyticsHandler& handlerIn(Engine& engine) {
  AnalyticsHandler* handler = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) { handler = &s.createObject("Systems").addComponent<AnalyticsHandler>(); });
  return *handler;
}

TEST(AnalyticsHandler, ForwardsOnlyTheFirstEndEventOfTheScene) {
  using Call = std::function<void(AnalyticsHandler&)>;
  const std::pair<const char*, Call> firsts[] = {
      {"finish", [](AnalyticsHandler& h) { h.LevelFinish(3, 41); }},
      {"fail", [](AnalyticsHandler& h) { h.LevelFail(3, 41); }},
      {"restart", [](AnalyticsHandler& h) { h.Restart(3, 41); }},
  };
  // A restart is reported exactly like a failure: both give level_finish with the result "fail".
  const char* expected[] = {R"(level_finish {"level_number":3,"result":"complete","time":41})",
                            R"(level_finish {"level_number":3,"result":"fail","time":41})",
                            R"(level_finish {"level_number":3,"result":"fail","time":41})"};
  // A fresh engine and handler for each case, so that every kind of end event gets its turn at
  // being the first.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(firsts[i].first);
    Engine engine;
    AnalyticsHandler& h = handlerIn(engine);
    firsts[i].second(h);
    // Level 4 marks the calls that must be swallowed: had one got through, a line with
    // level_number 4 would appear. The start of level 5 still passes, so an end event does not
    // silence the handler altogether.
    h.LevelFinish(4, 1);
    h.LevelFail(4, 1);
    h.Restart(4, 1);
    h.CustomEvent("not forwarded");
    h.LevelStart(5);
    EXPECT_EQ(linesOf("events"), (std::vector<std::string>{expected[i], R"(level_start {"level_number":5})"}));
  }
}

// The second call loads a new scene into the same engine. Two lines show that the block on further
// end events belongs to the handler's scene and not to the engine or the process.
TEST(AnalyticsHandler, ANewSceneMayReportAgain) {
  Engine engine;
  handlerIn(engine).LevelFinish(1, 10);
  handlerIn(engine).LevelFinish(2, 20);
  EXPECT_EQ(linesOf("events").size(), 2u);
}

// Two providers share one "initialise" line, so the start-up state is common to the instances.
// Levels are padded with zeros to four digits: 7 becomes "0007" and 123 becomes "0123". A restart
// writes two entries, a design event and then a failed progression.
TEST(AnalyticsProviders, ProgressionTrackerGetsFourDigitLevelsAndStartsOncePerProcess) {
  Engine engine;
  {
    game::GameAnalyticsProvider a;
    game::GameAnalyticsProvider b;
    a.LevelStart(7);
    b.LevelFinish(12, 30);
    a.FailLevel(123, 30);
    a.Restart(7, 30);
    a.CustomEvent("shop_open");
  }
  EXPECT_TRUE(game::GameAnalyticsProvider::wasInit());
  EXPECT_EQ(linesOf("progress"), (std::vector<std::string>{
                                     "initialise {}",
                                     R"(progression {"status":"start","name":"0007"})",
                                     R"(progression {"status":"complete","name":"0012"})",
                                     R"(progression {"status":"fail","name":"0123"})",
                                     R"(design {"name":"Restart_0007"})",
                                     R"(progression {"status":"fail","name":"0007"})",
                                     R"(design {"name":"shop_open"})",
                                 }));
}

TEST(AnalyticsProviders, LoggerWritesColouredLines) {
  Engine engine;
  game::LoggerAnalytics logger;
  // The capture brackets just the five logger calls, so the exact comparison below does not pick
  // up lines logged while the engine was set up.
  tl::log::startCapture();
  logger.CustomEvent("x");
  logger.LevelStart(2);
  logger.LevelFinish(2, 15);
  logger.FailLevel(3, 4);
  logger.Restart(3, 5);
  tl::log::stopCapture();
  std::vector<std::string> lines;
  for (const auto& l : tl::log::captured()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"<color=red>Custom_x</color>", "<color=red>LevelStart_2</color>",
                                             "<color=red>LevelFinish_2: 15 seconds</color>",
                                             "<color=red>FailLevel_3: 4 seconds</color>",
                                             "<color=red>Restart_3: 5 seconds</color>"}));
}

TEST(EventJournal, WritesOneJsonLinePerEventWhenBufferedEventsAreSent) {
  TempDir dir;
  Engine engine;
  services::journal().setDirectory(dir.path());
  const auto file = dir.path() / services::EventJournal::kFileName;

  game::GameAnalyticsProvider tracker;  // its events wait in the buffer
  tracker.LevelStart(1);
  EXPECT_FALSE(std::filesystem::exists(file));

  // A quarter of a second past 05:06:07, which must show as ".250" in the line written below.
  engine.manualClock()->set(tl::ticksFromDate(2026, 3, 4, 5, 6, 7) + tl::kTicksPerSecond / 4);
  game::VaroAnalytics reporter;  // sends at once, taking the buffered lines along
  reporter.LevelStart(1);
  auto lines = readLines(file);
  // Three lines: the tracker's "initialise" and its start of level 1, both buffered until now,
  // then the reporter's own event. Order in the file is order of recording, so the reporter's line
  // is the last.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2],
            R"({"service":"events","event":"level_start","parameters":{"level_number":1},"time":"2026-03-04 05:06:07.250"})");
  EXPECT_EQ(services::journal().pendingCount(), 0u);

  // This event comes from the buffering provider again, so it takes an explicit flush to bring the
  // file to four lines.
  tracker.LevelFinish(1, 9);
  services::journal().flush();
  EXPECT_EQ(readLines(file).size(), 4u);
}

// The cases are the first date of the calendar, a leap day at its last second, and a fraction of a
// second. The last multiplies before dividing, since 123 / 1000 on its own would be zero in
// integer arithmetic.
TEST(EventJournal, FormatsClockTicksAsLocalDateAndTime) {
  const std::pair<int64_t, const char*> cases[] = {
      {tl::ticksFromDate(1, 1, 1), "0001-01-01 00:00:00.000"},
      {tl::ticksFromDate(2024, 2, 29, 23, 59, 59), "2024-02-29 23:59:59.000"},
      {tl::ticksFromDate(2026, 1, 1, 12, 0, 0) + 123 * tl::kTicksPerSecond / 1000, "2026-01-01 12:00:00.123"},
  };
  for (const auto& [ticks, text] : cases) EXPECT_EQ(services::formatClockTicks(ticks), text);
}

}  // namespace
