/*
 * Checks when waiting callbacks run and when they are dropped, by stepping a real engine a known
 * number of frames. A wait is registered together with an owner component, and its callback
 * changes a local variable of the test, which shows whether and how often it ran.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"
#include "framework/WaitSystem.h"

using namespace testing_support;
using tl::Engine;
using tl::Scene;

namespace {

struct WaitScene {
  game::WaitSystem* wait = nullptr;
  Probe* owner = nullptr;
};

WaitScene buildWaitScene(Scene& s, HookLog& log) {
  WaitScene w;
  w.wait = &s.createObject("Systems").addComponent<game::WaitSystem>();
  w.owner = &s.createObject("Owner").addComponent<Probe>(&log, "owner");
  w.owner->recordFrames = false;
  return w;
}

TEST(WaitSystem, CallsAfterTheDelayOrOnTheNextFrame) {
  HookLog log;
  Engine engine;
  WaitScene w;
  loadAndStep(engine, [&](Scene& s) { w = buildWaitScene(s, log); });
  int delayed = 0, nextFrame = 0;
  w.wait->WaitRoutine(0.5f, w.owner, [&] { ++delayed; });
  w.wait->WaitFrameRoutine(w.owner, [&] { ++nextFrame; });
  engine.step(kFrame);
  EXPECT_EQ(nextFrame, 1);
  engine.run(28);  // 29 frames: 0.483 s
  EXPECT_EQ(delayed, 0);
  // Now 31 frames, or 0.517 s. The checks lie on either side of frame 30, where rounding of the
  // summed frame times could decide.
  engine.run(2);
  EXPECT_EQ(delayed, 1);
  engine.run(60);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(nextFrame, 1);
}

TEST(WaitSystem, AWaitOnAReplacedSceneIsNeverCalled) {
  HookLog log;
  Engine engine;
  WaitScene w;
  loadAndStep(engine, [&](Scene& s) { w = buildWaitScene(s, log); });
  bool called = false;
  w.wait->WaitRoutine(2.0f, w.owner, [&] { called = true; });
  // One second of the two: the wait is still pending when the next load replaces its scene. From
  // then on the pointers in w must not be used.
  engine.run(60);
  loadAndStep(engine, [&](Scene& s) { buildWaitScene(s, log); });
  engine.run(180);
  EXPECT_FALSE(called);
}

TEST(WaitSystem, DropsCallbacksWithoutALiveOwnerAndSurvivesAThrowingOne) {
  HookLog log;
  Engine engine;
  WaitScene w;
  Probe* doomed = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    w = buildWaitScene(s, log);
    doomed = &s.createObject("Doomed").addComponent<Probe>(nullptr, "doomed");
  });
  int calls = 0;
  w.wait->WaitFrameRoutine(nullptr, [&] { ++calls; });  // a free function: dropped
  w.wait->WaitRoutine(0.1f, doomed, [&] { ++calls; });  // owner destroyed before the call
  w.wait->WaitFrameRoutine(w.owner, [] { throw std::runtime_error("callback failed on purpose"); });
  // Adds 10 rather than 1, so the total tells the callbacks apart: 11 or 12 would mean that a
  // dropped one ran. It is registered after the throwing one and must still be called.
  w.wait->WaitRoutine(0.1f, w.owner, [&] { calls += 10; });
  engine.scene().destroy(doomed->gameObject());
  tl::log::startCapture();
  engine.run(10);
  tl::log::stopCapture();
  EXPECT_EQ(calls, 10);
  EXPECT_TRUE(tl::log::capturedContains("callback failed on purpose"));
}

}  // namespace
