/*
 * Tests the per-frame update list and the two detectors that measure time from a moment kept in
 * the save store. TimeServiceMono passes the frame time to its TimeService, which calls the
 * registered updaters in order; MissingDetector is one of them and compares the clock with the
 * tick count stored under its id. DailyDetector is asked directly and gets the time as an
 * argument. Registered objects are held by reference, so recorders and handlers have to outlive
 * whatever calls them, and a detector must go before the engine that owns its service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "PersistenceTestSupport.h"
#include "TestSupport.h"
#include "persistence/DailyDetector.h"
#include "persistence/MissingDetector.h"
#include "persistence/TimeServiceMono.h"

using namespace persistence_testing;
using namespace testing_support;
using game::DailyDetector;
using game::IMissingHandler;
using game::IUpdater;
using game::MissingDetector;
using game::SavableAPI;
using game::TimeService;
using game::TimeServiceMono;
using tl::Engine;
using tl::Scene;

namespace {

// Recorders share one log through a pointer, so the order of calls across several of them can be
// seen; the time steps are kept per recorder.
struct Recorder final : IUpdater {
  Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void OnUpdate(float deltaTime) override {
    log->push_back(name);
    deltas.push_back(deltaTime);
    // Runs after the call has been logged, so a callback that looks at the log's size already
    // counts itself.
    if (onUpdate) onUpdate();
  }
  std::vector<std::string>* log;
  std::string name;
  std::vector<float> deltas;
  std::function<void()> onUpdate;
};

TEST(TimeService, UpdatesInRegistrationOrderAndSeesObjectsRegisteredDuringThePass) {
  std::vector<std::string> log;
  TimeService service;
  Recorder a(&log, "a"), b(&log, "b"), late(&log, "late");
  service.Register(a);
  service.Register(b);
  service.Register(a);
  // True only for the very first call of the pass; at a's second turn the log holds three names.
  // Late is registered while the list is being walked and still gets its turn in the same pass, so
  // the loop has to see the list grow.
  a.onUpdate = [&] {
    if (log.size() == 1) service.Register(late);
  };
  service.UpdateFromMono(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "late"}));

  log.clear();
  // The list goes from a, b, a, late to b, a, late. In the next pass b logs first, so a finds two
  // names in the log and doesn't register late again.
  service.UnRegister(a);  // the first occurrence only
  service.UpdateFromMono(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "late"}));
}

TEST(TimeServiceMono, DrivesItsServiceWithTheFrameTime) {
  std::vector<std::string> log;
  Recorder recorder(&log, "r");  // outlives the engine
  Engine engine;
  TimeServiceMono* mono = nullptr;
  loadAndStep(engine, [&](Scene& s) { mono = &s.createObject("Time").addComponent<TimeServiceMono>(); });
  // Registered after the load has had its frame, so that frame's time isn't among the recorded
  // ones.
  mono->Register(recorder);
  engine.run(2, 0.25f);
  engine.time().setTimeScale(0);
  engine.step(0.25f);
  // Time scale 0 doesn't stop the calls; updaters are still called, with a step of zero.
  EXPECT_EQ(recorder.deltas, (std::vector<float>{0.25f, 0.25f, 0.0f}));
  mono->UnRegister(recorder);
  engine.step(kFrame);
  EXPECT_EQ(recorder.deltas.size(), 3u);
}

struct MissingLog final : IMissingHandler {
  void OnMissing(double secondMissing) override { reports.push_back(secondMissing); }
  std::vector<double> reports;
};

// A scene with the time service component, a save store in memory and a detector on id 7.
struct DetectorScene {
  std::shared_ptr<MemoryFileInterface> files = std::make_shared<MemoryFileInterface>();
  MissingLog handler;
  std::unique_ptr<SavableAPI> store;
  std::unique_ptr<MissingDetector> detector;
  Engine engine;
  TimeServiceMono* mono = nullptr;

  // The first frame runs before the detector exists, so after this call the detector has not had
  // an update yet. Tests that need a stored moment have to run a frame first.
  void start() {
    store = std::make_unique<SavableAPI>(game::SavableContext{"time.bin"}, files);
    loadAndStep(engine, [&](Scene& s) { mono = &s.createObject("Time").addComponent<TimeServiceMono>(); });
    detector = std::make_unique<MissingDetector>(*store, mono->service(), 7);
    detector->Register(handler);
  }
  int64_t now() { return engine.clock().nowTicks(); }
  // The game was away for `seconds` (the headless clock moves only with the clamped frame time,
  // so the absence is set on the clock), then one frame of no time runs.
  void away(double seconds) {
    engine.manualClock()->advanceSeconds(seconds);
    engine.step(0.0f);
  }
  // Members are destroyed in reverse order, which would take the engine, and the service with it,
  // before the detector. The detector removes itself from that service when it dies, so it goes
  // first, then the store it refers to.
  ~DetectorScene() {
    detector.reset();
    store.reset();
  }
};

TEST(MissingDetector, ReportsOnlyGapsOfMoreThanASecondWithTheirFraction) {
  struct Case {
    float gapSeconds;
    std::optional<double> reported;
  };
  // The limit itself is not reported: a gap of exactly 1.0 s stays silent. 1.5 and 3600 are exact
  // in a float, so the reported doubles can be compared without rounding from the conversion.
  const Case cases[] = {{0.9f, std::nullopt}, {1.0f, std::nullopt}, {1.5f, 1.5}, {3600.0f, 3600.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gap " + std::to_string(c.gapSeconds));
    DetectorScene scene;
    scene.start();
    scene.engine.run(3);  // the first update stores the moment; steady frames report nothing
    EXPECT_TRUE(scene.handler.reports.empty());
    scene.away(c.gapSeconds);
    if (c.reported) {
      ASSERT_EQ(scene.handler.reports.size(), 1u);
      EXPECT_DOUBLE_EQ(scene.handler.reports[0], *c.reported);
    } else {
      EXPECT_TRUE(scene.handler.reports.empty());
    }
    // The stored moment moves forward even when the gap was too short to report, so short gaps
    // don't add up to a long one.
    EXPECT_EQ(scene.store->GetLong(7, 0), scene.now());
  }
}

TEST(MissingDetector, SeesTheTimeTheGameWasClosedFromTheStoredMoment) {
  DetectorScene scene;
  const int64_t closedAt = scene.now() - 600 * tl::kTicksPerSecond;
  {
    // The earlier session must be closed before start() opens its own store on the same file, or
    // the new store wouldn't read the saved moment.
    SavableAPI previousSession({"time.bin"}, scene.files);
    previousSession.SaveLong(7, closedAt);
  }
  scene.start();
  ASSERT_EQ(scene.handler.reports.size(), 0u) << "the detector is made after the first frame";
  scene.engine.step(kFrame);
  ASSERT_EQ(scene.handler.reports.size(), 1u);
  // The frame moves the clock too, so the gap is slightly more than the 600 seconds and is
  // computed from the time after the step.
  EXPECT_DOUBLE_EQ(scene.handler.reports[0], tl::ticksToSeconds(scene.now() - closedAt));
}

TEST(MissingDetector, ClockSetBackReportsNothingAndStoresTheNewTime) {
  DetectorScene scene;
  scene.start();
  // Stores a moment first; without one there would be nothing for the clock to be set back from.
  scene.engine.run(2);
  scene.engine.manualClock()->set(scene.now() - 3 * tl::kTicksPerDay);
  scene.engine.step(kFrame);
  EXPECT_TRUE(scene.handler.reports.empty());
  EXPECT_EQ(scene.store->GetLong(7, 0), scene.now());
  scene.away(2.0);
  EXPECT_EQ(scene.handler.reports, (std::vector<double>{2.0})) << "counted from the new time";
}

TEST(MissingDetector, TellsHandlersInOrderAndLeavesTheServiceWhenDestroyed) {
  DetectorScene scene;
  scene.start();
  MissingLog second, removed;
  scene.detector->Register(removed);
  scene.detector->Register(second);
  scene.detector->UnRegister(removed);
  // The first update only stores the moment. Without this frame the five-second gap would fall on
  // that first update and go unreported.
  scene.engine.step(kFrame);
  scene.away(5.0);
  EXPECT_EQ(scene.handler.reports, (std::vector<double>{5.0}));
  EXPECT_EQ(second.reports, (std::vector<double>{5.0}));
  EXPECT_TRUE(removed.reports.empty());

  scene.detector.reset();
  // Destroying the detector must take it out of the update list, or the next frame would call a
  // dead object.
  EXPECT_EQ(scene.mono->service().count(), 0u);
  scene.away(5.0);  // nothing left to update
  EXPECT_EQ(scene.handler.reports.size(), 1u);
}

TEST(DailyDetector, CountsDaysToTheNearestWholeDayWithHalvesToEven) {
  auto files = std::make_shared<MemoryFileInterface>();
  SavableAPI store({"daily.bin"}, files);
  DailyDetector detector(store, 3);
  const int64_t start = tl::ticksFromDate(2026, 3, 1, 9, 30);
  struct Case {
    double hours;
    int day;
  };
  // 36 h is 1.5 days and gives 2, 12 h is 0.5 and gives 0, 60 h is 2.5 and gives 2, 84 h is 3.5
  // and gives 4. Negative spans follow the same rule: -36 h is -1.5 and gives -2.
  const Case cases[] = {{36, 2}, {12, 0}, {60, 2}, {84, 4}, {23, 1}, {11.9, 0}, {-36, -2}, {24 * 400, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hours " + std::to_string(c.hours));
    // Sets the starting day anew for each case, so no result depends on the one before.
    detector.SetCurrentDay(start);
    EXPECT_EQ(detector.GetCurrentDay(start + tl::secondsToTicks(c.hours * 3600)), c.day);
  }
}

TEST(DailyDetector, FirstAskStoresTheMomentAndAnswersDayZero) {
  auto files = std::make_shared<MemoryFileInterface>();
  SavableAPI store({"daily.bin"}, files);
  DailyDetector detector(store, 3);
  const int64_t first = tl::ticksFromDate(2026, 3, 1);
  // With nothing stored yet, asking also writes: the given moment becomes day zero, and later
  // answers count from it.
  EXPECT_EQ(detector.GetCurrentDay(first), 0);
  EXPECT_EQ(store.GetLong(3, 0), first);
  EXPECT_EQ(detector.GetCurrentDay(first + 3 * tl::kTicksPerDay), 3);
  // A damaged moment far outside the calendar neither overflows nor wraps: 2^64 ticks are
  // 21350398.2 days.
  store.SaveLong(3, std::numeric_limits<int64_t>::min());
  // The largest minus the smallest value is 2^64 - 1, which doesn't fit in an int64_t, so the
  // difference can't be taken in signed ticks. The remaining 0.2 day rounds off.
  EXPECT_EQ(detector.GetCurrentDay(std::numeric_limits<int64_t>::max()), 21350398);
}

}  // namespace
