/*
 * Pins down when the engine calls a component's hooks: creation, enable, start, per-frame, physics
 * step, and what happens when a hook throws or a handle outlives its target. Each test builds a
 * small scene through loadAndStep, which also runs its first frame, then changes activity, time
 * scale or lifetime and steps on. Probe components write to a shared HookLog or to their own
 * counters, and the tests compare those. Many checks compare the whole log, so an extra hook fails
 * them as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Scene;

namespace {

TEST(Lifecycle, EveryCreationHookOfASceneRunsBeforeAnyStart) {
  HookLog log;  // outlives the engine, whose teardown still logs
  Engine engine;
  loadAndStep(engine, [&](Scene& s) {
    auto& a = s.createObject("A");
    a.addComponent<Probe>(&log, "a");
    auto& b = s.createObject("B", &a);
    b.addComponent<Probe>(&log, "b");
    s.createObject("C").addComponent<Probe>(&log, "c");
  });
  int lastCreate = std::max({log.indexOf("a:create"), log.indexOf("b:create"), log.indexOf("c:create")});
  // The latest creation is held against the earliest start, so one component starting before
  // another's creation is enough to fail.
  int firstStart = std::min({log.indexOf("a:start"), log.indexOf("b:start"), log.indexOf("c:start")});
  ASSERT_GE(lastCreate, 0);
  ASSERT_GE(firstStart, 0);
  EXPECT_LT(lastCreate, firstStart);
  // Hierarchy order for creation.
  EXPECT_LT(log.indexOf("a:create"), log.indexOf("b:create"));
  EXPECT_LT(log.indexOf("b:create"), log.indexOf("c:create"));
  // Start comes before the first per-frame hook.
  EXPECT_LT(log.indexOf("a:start"), log.indexOf("a:frame"));
}

TEST(Lifecycle, LateFirstActivationCreatesInsideTheCallAndStartsNextFrame) {
  HookLog log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* late = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    late = &s.createObject("Late");
    late->addComponent<Probe>(&log, "late");
    // Switched off while the scene is still being built, so the load finds it inactive and holds
    // back its creation hook.
    late->setActive(false);
  });
  engine.run(3600);  // a minute in
  EXPECT_EQ(log.count("late:create"), 0);

  late->setActive(true);
  // Nothing was logged during the minute of inactivity, so the whole log comes from this one call:
  // creation, then enable, and no start yet.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"late:create", "late:enable"}));

  engine.step(kFrame);
  // The pending start and the first per-frame hook both run in this one step, in that order.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"late:create", "late:enable", "late:start", "late:frame"}));
}

TEST(Lifecycle, CreationRunsForADisabledComponentButStartWaitsForEnable) {
  HookLog log;  // outlives the engine, whose teardown still logs
  Engine engine;
  Probe* probe = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    probe = &s.createObject("Off").addComponent<Probe>(&log, "off");
    probe->setEnabled(false);
  });
  engine.step(kFrame);
  // Two frames have passed by now, the one in loadAndStep and this one. The object is active, so
  // creation ran, but the disabled component got no enable, start or per-frame hook.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"off:create"}));
  probe->setEnabled(true);
  EXPECT_EQ(log.count("off:start"), 0) << "start never runs inside the call that enabled it";
  engine.step(kFrame);
  EXPECT_EQ(log.count("off:start"), 1);
}

TEST(Lifecycle, EnableAndDisableHooksFollowActivityChangesOnly) {
  HookLog log;  // outlives the engine, whose teardown still logs
  Engine engine;
  GameObject* parent = nullptr;
  Probe* probe = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    parent = &s.createObject("Parent");
    probe = &s.createObject("Child", parent).addComponent<Probe>(&log, "p");
    // Keeps per-frame entries out of the log, so the exact comparisons below see only activity
    // changes.
    probe->recordFrames = false;
  });
  // Drops what the load logged; the last check relies on this to show that no second creation
  // follows.
  log.calls.clear();

  // The probe sits on the child, so this also shows that a parent's activity reaches the
  // components below it.
  parent->setActive(false);
  parent->setActive(false);  // repeated: nothing
  EXPECT_EQ(log.calls, (std::vector<std::string>{"p:disable"}));
  parent->setActive(true);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"p:disable", "p:enable"}));
  probe->setEnabled(true);  // already enabled: nothing
  probe->setEnabled(false);
  probe->setEnabled(false);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"p:disable", "p:enable", "p:disable"}));
  EXPECT_EQ(log.count("p:create"), 0) << "creation ran once, at load";
}

TEST(Lifecycle, PhysicsStepHookSeesTheFixedStepAsFrameTime) {
  Engine engine;
  Probe* probe = nullptr;
  float perFrameDelta = -1;
  loadAndStep(engine, [&](Scene& s) { probe = &s.createObject("P").addComponent<Probe>(nullptr, "p"); });
  // The frame time is sampled inside the hook, to set it against the one the physics step hook saw
  // during the same run.
  probe->onFrameFn = [&] { perFrameDelta = engine.time().deltaTime(); };
  engine.run(60);
  EXPECT_FLOAT_EQ(probe->lastPhysicsDelta, 0.02f);
  EXPECT_FLOAT_EQ(perFrameDelta, kFrame);
  // One second of frames is 50 fixed steps.
  EXPECT_NEAR(probe->physicsSteps, 50, 1);
}

TEST(Lifecycle, PhysicsStepCountFollowsTheClampedFrameTime) {
  Engine engine;
  Probe* probe = nullptr;
  loadAndStep(engine, [&](Scene& s) { probe = &s.createObject("P").addComponent<Probe>(nullptr, "p"); });
  // The load's own frame may already have stepped physics, so only the difference counts.
  int before = probe->physicsSteps;
  engine.step(5.0f);  // a long stall is clamped to 0.333 s
  int steps = probe->physicsSteps - before;
  // 0.333 / 0.02 is 16.65 steps: 16 when the carried remainder is below 0.35 of a step, otherwise
  // 17.
  EXPECT_TRUE(steps == 16 || steps == 17) << steps;  // 0.333 s of steps plus the carried remainder
  EXPECT_NEAR(engine.time().deltaTime(), 0.333f, 1e-6);
}

TEST(Lifecycle, TimeScaleZeroStopsPhysicsButNotPerFrameHooks) {
  Engine engine;
  Probe* probe = nullptr;
  loadAndStep(engine, [&](Scene& s) { probe = &s.createObject("P").addComponent<Probe>(nullptr, "p"); });
  engine.time().setTimeScale(0);
  // Snapshots taken after the scale is set, so the checks measure the paused frames alone.
  int steps = probe->physicsSteps, frames = probe->frames;
  double time = engine.time().time();
  engine.run(120);
  EXPECT_EQ(probe->physicsSteps, steps);
  EXPECT_EQ(probe->frames, frames + 120);
  // Exact equality holds because a frame time of zero adds nothing to the clock, not even
  // rounding.
  EXPECT_EQ(engine.time().time(), time);
  EXPECT_EQ(engine.time().deltaTime(), 0.0f);
  // Unscaled time keeps running: 120 frames at 1/60 s are about 2 s.
  EXPECT_GT(engine.time().unscaledTime(), 1.9);
}

TEST(Lifecycle, HandleToADestroyedComponentTestsFalseAndThrowsOnUse) {
  Engine engine;
  GameObject* obj = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    obj = &s.createObject("Doomed");
    obj->addComponent<Probe>(nullptr, "d");
  });
  // The raw pointer can't be tested once its object is gone; the handle can, so it is taken while
  // the component still lives.
  tl::Ref<Probe> handle(obj->getComponent<Probe>());
  tl::Ref<GameObject> objHandle(obj);
  ASSERT_TRUE(handle);
  engine.scene().destroy(*obj);
  EXPECT_TRUE(handle) << "destruction takes effect at the end of the frame";
  engine.step(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objHandle);
  EXPECT_TRUE(handle == nullptr);
  // Use of a dead handle raises an error the engine can report, in place of touching freed memory.
  EXPECT_THROW(handle->frames++, tl::EngineError);
}

TEST(Lifecycle, AThrowingHookIsLoggedWithItsObjectAndTheNextHookStillRuns) {
  Engine engine;
  tl::log::startCapture();
  Probe* bad = nullptr;
  Probe* good = nullptr;
  // Faulty is created ahead of Healthy, so that Healthy's hook is the one that must survive the
  // throw.
  loadAndStep(engine, [&](Scene& s) {
    bad = &s.createObject("Faulty").addComponent<Probe>(nullptr, "bad");
    good = &s.createObject("Healthy").addComponent<Probe>(nullptr, "good");
  });
  // Set only after the load, so the first frame passes without a throw and the count below starts
  // from a normal state.
  bad->onFrameFn = [] { throw std::runtime_error("boom"); };
  int goodFrames = good->frames;
  engine.step(kFrame);
  tl::log::stopCapture();
  EXPECT_EQ(good->frames, goodFrames + 1);
  EXPECT_TRUE(tl::log::capturedContains("Faulty"));
  EXPECT_TRUE(tl::log::capturedContains("boom"));
}

TEST(Lifecycle, DereferencingADeadHandleInAHookIsLoggedWithATrace) {
  Engine engine;
  tl::log::startCapture();
  Probe* user = nullptr;
  tl::Ref<Probe> gone;
  loadAndStep(engine, [&](Scene& s) {
    user = &s.createObject("User").addComponent<Probe>(nullptr, "u");
    gone = tl::Ref<Probe>(&s.createObject("Gone").addComponent<Probe>(nullptr, "g"));
  });
  engine.scene().destroy(gone->gameObject());
  // The destruction takes effect at the end of this step, so the hook that uses the handle is set
  // only afterwards; earlier it would still find a live component.
  engine.step(kFrame);
  user->onFrameFn = [&] { gone->frames++; };
  engine.step(kFrame);
  tl::log::stopCapture();
  auto lines = tl::log::captured();
  ASSERT_FALSE(lines.empty());
  // The object's name, the error and the backtrace are all looked for in the last captured entry,
  // so they must be logged as one entry.
  EXPECT_NE(lines.back().text.find("User"), std::string::npos);
  EXPECT_NE(lines.back().text.find("destroyed"), std::string::npos);
  EXPECT_NE(lines.back().text.find("  at "), std::string::npos) << "a backtrace follows the error";
}

}  // namespace
