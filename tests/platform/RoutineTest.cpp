/*
 * Checks work that spans frames: routines, delayed calls, scene changes, delayed destruction and
 * template copies. Routines are started on a component and resumed by the scene's scheduler as the
 * engine steps; the tests count frames and compare them with the time asked for. Starts, loads and
 * destructions are requests that take effect in a later step or at its end, so the tests look both
 * before and after stepping. Frame counts follow from 1/60 s a frame, often with one to spare for
 * rounding.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/scene/Template.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Routine;
using tl::Scene;
using tl::nextFrame;
using tl::waitSeconds;
using tl::waitUntil;

namespace {

// A component whose routines record what they did.
class Runner : public tl::Component {
 public:
  std::string_view typeName() const override { return "Runner"; }
  // Shared by all routines on this component, so two running side by side both add to it.
  int steps = 0;
  int64_t lastStepFrame = -1;
  int conditionTests = 0;
  bool flag = false;
  bool afterDeactivate = false;
  bool resumedAfterDeactivate = false;
  int calls = 0;
  int* outsideCalls = nullptr;  // outlives the component

  // Waits before each step, so even a wait of zero never steps inside the call that starts the
  // routine.
  Routine stepEvery(double seconds, int count) {
    for (int i = 0; i < count; ++i) {
      co_await waitSeconds(seconds);
      ++steps;
      lastStepFrame = engine().time().frameCount();
    }
  }
  Routine untilFlag() {
    co_await waitUntil([this] {
      ++conditionTests;
      return flag;
    });
    ++steps;
  }
  Routine deactivateSelf() {
    co_await nextFrame();
    gameObject().setActive(false);
    afterDeactivate = true;  // the rest of the step still runs
    // Deactivation ends the routine while it is suspended here, and switching the object back on
    // does not revive it.
    co_await nextFrame();
    resumedAfterDeactivate = true;
  }
  void count() {
    ++calls;
    // The second counter lets a test see a call after the component, and its own count, are gone.
    if (outsideCalls) ++*outsideCalls;
  }
};

// Each test gets a new engine with one Runner already started; the scene owns the Runner, so the
// pointer is good only until its object is destroyed.
struct RoutineFixture : ::testing::Test {
  Engine engine;
  Runner* runner = nullptr;
  void SetUp() override {
    loadAndStep(engine, [&](Scene& s) { runner = &s.createObject("Runner").addComponent<Runner>(); });
  }
};

TEST_F(RoutineFixture, ShortWaitsTakeAtMostOneStepPerFrame) {
  int64_t start = engine.time().frameCount();
  // Each wait is 4 ms, so about four would fit in a 16.7 ms frame. With one step a frame, the 500
  // steps take 500 frames, over 8 s of game time, not 2 s.
  runner->startRoutine(runner->stepEvery(2.0 / 500.0, 500));
  engine.run(499);
  EXPECT_EQ(runner->steps, 499);
  engine.run(1);
  EXPECT_EQ(runner->steps, 500);
  // The first step falls on the frame after the start, so the 500th falls exactly 500 frames after
  // it.
  EXPECT_EQ(runner->lastStepFrame - start, 500);
}

TEST_F(RoutineFixture, WaitsResumeOnTheFirstFrameTheirTimeHasPassed) {
  struct Case {
    double seconds;
    int framesToFirstStep;
  };
  // 20 ms needs two frames of 16.7 ms; zero resumes next frame; 1.5 s is exactly 90 frames.
  for (Case c : {Case{0.0, 1}, Case{0.02, 2}, Case{1.0 / 60.0, 1}, Case{1.5, 90}}) {
    runner->steps = 0;
    int64_t start = engine.time().frameCount();
    auto handle = runner->startRoutine(runner->stepEvery(c.seconds, 1));
    int frames = 0;
    // The bound turns a wait that never resumes into a failed check, not an endless loop.
    while (runner->steps == 0 && frames < 1000) {
      engine.step(kFrame);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToFirstStep) << "wait of " << c.seconds << " s from frame " << start;
    runner->stopRoutine(handle);  // finished: a no-op
  }
}

TEST_F(RoutineFixture, ConditionIsFirstTestedOnTheNextFrame) {
  // The flag is true before the start, so only the rule about the next frame can hold the routine
  // back.
  runner->flag = true;
  runner->startRoutine(runner->untilFlag());
  EXPECT_EQ(runner->conditionTests, 0);
  EXPECT_EQ(runner->steps, 0);
  engine.step(kFrame);
  EXPECT_EQ(runner->conditionTests, 1);
  EXPECT_EQ(runner->steps, 1);
}

TEST_F(RoutineFixture, DeactivatingTheOwnerInsideAStepFinishesThatStepOnly) {
  runner->startRoutine(runner->deactivateSelf());
  // Resumes the first wait, and the routine then switches its own object off.
  engine.step(kFrame);
  EXPECT_TRUE(runner->afterDeactivate);
  // The object is active again for five frames, so a routine that was merely paused would show
  // itself here.
  runner->gameObject().setActive(true);
  engine.run(5);
  EXPECT_FALSE(runner->resumedAfterDeactivate);
  EXPECT_EQ(engine.scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
  runner->gameObject().setActive(false);
  tl::log::startCapture();
  auto handle = runner->startRoutine(runner->stepEvery(0, 1));
  tl::log::stopCapture();
  // A refused start gives back an empty handle, which tests false, and leaves a log entry as the
  // only other trace.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(tl::log::capturedContains("inactive"));
}

TEST_F(RoutineFixture, StopByHandleLeavesTheOthersRunning) {
  auto a = runner->startRoutine(runner->stepEvery(0, 100));
  auto b = runner->startRoutine(runner->stepEvery(0, 100));
  engine.step(kFrame);
  // One step from each routine; after a is stopped, the next frame adds only b's and the count
  // reaches 3.
  EXPECT_EQ(runner->steps, 2);
  runner->stopRoutine(a);
  runner->stopRoutine(a);  // twice: harmless
  runner->stopRoutine({});  // empty: harmless
  engine.step(kFrame);
  EXPECT_EQ(runner->steps, 3);
  EXPECT_TRUE(engine.scene().scheduler().isRunning(b));
  runner->stopAllRoutines();
  engine.step(kFrame);
  EXPECT_EQ(runner->steps, 3);
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesSecondWaitsButNotFrameWaits) {
  engine.time().setTimeScale(0);
  runner->startRoutine(runner->stepEvery(0.1, 1));
  engine.run(60);
  EXPECT_EQ(runner->steps, 0);
  engine.time().setTimeScale(1);
  // Six frames make the 0.1 s and the seventh allows for rounding; none of the 60 paused frames
  // counted towards the wait.
  engine.run(7);
  EXPECT_EQ(runner->steps, 1);
}

TEST_F(RoutineFixture, DelayedCallsSurviveDisableAndDieWithTheirComponent) {
  // 0.5 s is 30 frames, so 31 are enough although both the component and its object are switched
  // off, which would have ended a routine.
  runner->invoke(&Runner::count, 0.5f, "count");
  runner->setEnabled(false);
  runner->gameObject().setActive(false);
  engine.run(31);
  EXPECT_EQ(runner->calls, 1);

  runner->gameObject().setActive(true);
  runner->invoke(&Runner::count, 0.5f, "count");
  runner->invoke(&Runner::count, 0.25f, "count");  // several may be pending
  // 16 frames are about 0.27 s, past the 0.25 s call and well short of the 0.5 s one.
  engine.run(16);
  EXPECT_EQ(runner->calls, 2) << "the 0.25 s call fired, the 0.5 s one is pending";
  int outside = runner->calls;
  // The count moves outside the component, since it has to be read after the destruction. It
  // starts at 2, so a late call would make it 3.
  runner->outsideCalls = &outside;
  engine.scene().destroy(runner->gameObject());
  // With the 16 frames before, this is 46 since the call was set, well past the 30 it needed.
  engine.run(30);
  EXPECT_EQ(engine.scene().findObject("Runner"), nullptr);
  EXPECT_EQ(outside, 2) << "a call on a destroyed component never fires";
}

TEST(SceneLoading, AWaitOnAReplacedSceneNeverResumes) {
  Engine engine;
  bool resumed = false;
  struct Waiter : tl::Component {
    // Points at the test's local, which can still be read when the scene and this component are
    // gone.
    bool* resumed = nullptr;
    Routine run() {
      co_await waitSeconds(2);
      *resumed = true;
    }
  };
  Waiter* w = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    w = &s.createObject("W").addComponent<Waiter>();
    w->resumed = &resumed;
  });
  w->startRoutine(w->run());
  engine.run(60);
  engine.loadScene(tl::SceneEntry{"Other", [](Scene& s) { s.createObject("Empty"); }});
  // The wait had 1 s left when the load was asked for; 2 s more would have resumed it had it
  // survived.
  engine.run(120);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(engine.scene().name(), "Other");
}

TEST(SceneLoading, OldTeardownHooksAllRunBeforeNewCreationHooks) {
  // Declared ahead of the engine so that it is destroyed after it, as teardown hooks still write
  // to it.
  HookLog log;
  Engine engine;
  tl::GameObject* hidden = nullptr;
  engine.setBuildList({{"First", [&](Scene& s) {
                          s.createObject("A").addComponent<Probe>(&log, "old1").recordFrames = false;
                          s.createObject("B").addComponent<Probe>(&log, "old2").recordFrames = false;
                          hidden = &s.createObject("Hidden");
                          // Inactive from the build on, so it never gets a creation hook; its name
                          // must not turn up in the log at all.
                          hidden->addComponent<Probe>(&log, "never");
                          hidden->setActive(false);
                        }},
                       {"Second", [&](Scene& s) {
                          s.createObject("C").addComponent<Probe>(&log, "new1").recordFrames = false;
                          s.createObject("D").addComponent<Probe>(&log, "new2").recordFrames = false;
                        }}});
  EXPECT_EQ(engine.sceneCount(), 2);
  engine.loadScene(0);
  engine.step(kFrame);
  log.calls.clear();
  engine.loadScene(1);
  engine.loadScene(0);
  engine.loadScene(1);  // the last request wins
  EXPECT_EQ(engine.activeBuildIndex(), 0) << "applied at the start of the next frame";
  engine.step(kFrame);
  EXPECT_EQ(engine.activeBuildIndex(), 1);
  // The old scene goes in two passes, every disable before the first destroy, while the new one
  // pairs create and enable for each component. Starts come last, once all of the new scene
  // exists.
  std::vector<std::string> expected{"old1:disable", "old2:disable", "old1:destroy", "old2:destroy",
                                    "new1:create",  "new1:enable",  "new2:create",  "new2:enable",
                                    "new1:start",   "new2:start"};
  EXPECT_EQ(log.calls, expected) << "a component that never had a creation hook gets no destruction hook";
}

TEST(SceneLoading, ProcessStaticsSurviveLoadsAndAFreshEngineResetsThem) {
  static int counter = 0;
  // The counter is static, so the reset can reach it without a capture and stays valid however
  // late it runs.
  tl::statics::registerReset("test.counter", [] { counter = 0; });
  {
    Engine engine;
    engine.setBuildList({{"A", [](Scene&) {}}, {"B", [](Scene&) {}}});
    engine.loadScene(0);
    engine.step(kFrame);
    counter = 5;
    engine.loadScene(1);
    engine.step(kFrame);
    // The second load replaced the scene but left the value alone; constructing the next engine,
    // after this one is gone, is what runs the reset.
    EXPECT_EQ(counter, 5);
  }
  Engine fresh;
  EXPECT_EQ(counter, 0);
}

TEST(Destruction, ADestroyedObjectStaysAChildUntilTheEndOfItsFrame) {
  Engine engine;
  GameObject *parent = nullptr, *child = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    parent = &s.createObject("Storage");
    child = &s.createObject("Weapon", parent);
    s.createObject("Other", parent);
  });
  int countInLaterHook = -1;
  Probe* reader = &engine.scene().createObject("Reader").addComponent<Probe>(nullptr, "r");
  engine.step(kFrame);  // start the reader
  // Reads the child count from inside the frame at whose end the object goes, which the checks
  // around the step can't see.
  reader->onFrameFn = [&] { countInLaterHook = parent->childCount(); };
  engine.scene().destroy(*child);
  // Weapon and Other: the doomed child still counts, so code that loops over children in this
  // frame must expect it.
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_TRUE(child->destroyPending());
  engine.step(kFrame);
  EXPECT_EQ(countInLaterHook, 2);
  EXPECT_EQ(parent->childCount(), 1);
}

TEST(Destruction, DestroyAfterADelayWaitsForGameTime) {
  Engine engine;
  tl::Ref<GameObject> token;
  loadAndStep(engine, [&](Scene& s) { token = tl::Ref<GameObject>(&s.createObject("Token")); });
  engine.scene().destroy(*token, 0.1);
  engine.time().setTimeScale(0);
  engine.run(30);
  EXPECT_TRUE(token) << "paused by time scale 0";
  engine.time().setTimeScale(1);
  // The delay of 0.1 s is six frames: after five the token lives, after seven it is gone. The 30
  // paused frames did not count.
  engine.run(5);
  EXPECT_TRUE(token);
  engine.run(2);
  EXPECT_FALSE(token);
}

TEST(Templates, CopiesRunCreationInsideTheCallAndStartLater) {
  HookLog log;
  Engine engine;
  GameObject* squad = nullptr;
  loadAndStep(engine, [&](Scene& s) { squad = &s.createObject("Squad"); });
  tl::Template bandit{"Bandit", [&](Scene& s) -> GameObject& {
                        GameObject& root = s.createObject("Bandit");
                        GameObject& gun = s.createObject("Gun", &root);
                        gun.setLocalPosition({0, 1, 0.5f});
                        auto& probe = root.addComponent<Probe>(&log, "bandit");
                        probe.recordFrames = false;
                        // A reference inside the template points at this copy's own gun: at
                        // start the bandit marks the gun it holds with its own name.
                        tl::Ref<GameObject> heldGun(&gun);
                        // The handle is captured by value because the local ends with this
                        // builder, while the hook runs in a later step. The probe is captured by
                        // reference, which holds because the component lives on in the copy.
                        probe.onStartFn = [&probe, heldGun] { heldGun->setName("Gun of " + probe.gameObject().name()); };
                        return root;
                      },
                      tl::math::fromEuler({0, 90, 0})};
  GameObject& a = tl::instantiate(engine.scene(), bandit, {3, 0, 4});
  EXPECT_EQ(log.calls, (std::vector<std::string>{"bandit:create", "bandit:enable"}));
  a.setParent(squad);  // the caller reparents before the start
  // Takes the rotation stored in the template, a turn of 90 degrees about y, which makes its
  // forward point along +x below.
  GameObject& b = tl::instantiateWithTemplateRotation(engine.scene(), bandit, {0, 0, 0});
  // Renamed after the copy but before the start, so the names the guns get prove both that the
  // start came later and that each bandit holds its own gun.
  a.setName("A");
  b.setName("B");
  EXPECT_EQ(log.count("bandit:start"), 0);
  engine.step(kFrame);
  EXPECT_EQ(log.count("bandit:start"), 2);
  EXPECT_EQ(a.parent(), squad);
  EXPECT_NEAR(a.position().x, 3, 1e-5);
  // The gun's local height of 1 is added to the root's height of 0.
  EXPECT_NEAR(a.child(0)->position().y, 1, 1e-5);
  EXPECT_NEAR(b.forward().x, 1, 1e-5);
  EXPECT_EQ(a.child(0)->name(), "Gun of A");
  EXPECT_EQ(b.child(0)->name(), "Gun of B");
}

}  // namespace
