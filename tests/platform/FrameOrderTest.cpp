// Places in the frame the game leans on: routines resume after the per-frame hooks of the same
// frame, delayed calls stand still at time scale 0, and trigger hooks see the physics step as
// their frame time.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "physics/PhysicsTestSupport.h"
#include "platform/scene/Scene.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Scene;

namespace {

// "fires" in its per-frame hook on a chosen frame (as the scope shoots on the release); its
// routine waits for the shot and then hides the scope, in that same frame.
class Scope : public tl::Component {
 public:
  std::vector<std::string>* log = nullptr;
  int64_t fireOnFrame = -1;
  bool fired = false;

 protected:
  void onStart() override { startRoutine(waitForTheShot(), "waitForTheShot"); }
  void onFrame() override {
    if (engine().time().frameCount() != fireOnFrame) return;
    fired = true;
    log->push_back("shot " + std::to_string(engine().time().frameCount()));
  }
  void onAfterFrame() override {
    if (fired) log->push_back("after-frame " + std::to_string(engine().time().frameCount()));
  }

 private:
  tl::Routine waitForTheShot() {
    co_await tl::waitUntil([this] { return fired; });
    log->push_back("hide " + std::to_string(engine().time().frameCount()));
    gameObject().setActive(false);
  }
};

TEST(FrameOrder, ARoutineResumesAfterThePerFrameHooksOfTheSameFrame) {
  Engine engine;
  std::vector<std::string> log;
  Scope* scope = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    scope = &s.createObject("Scope").addComponent<Scope>();
    scope->log = &log;
  });
  scope->fireOnFrame = engine.time().frameCount() + 3;
  engine.run(6);
  const std::string f = std::to_string(scope->fireOnFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"shot " + f, "hide " + f}))
      << "the shot lands, the scope hides in the same frame, and its after-frame hook is no more";
  EXPECT_FALSE(scope->gameObject().activeSelf());
}

TEST(FrameOrder, DelayedCallsStandStillAtTimeScaleZero) {
  Engine engine;
  Probe* owner = nullptr;
  loadAndStep(engine, [&](Scene& s) { owner = &s.createObject("Owner").addComponent<Probe>(nullptr, "owner"); });
  int calledAt = -1, frame = 0;
  owner->invoke("call", 0.1f, [&] { calledAt = frame; });
  engine.time().setTimeScale(0);
  for (; frame < 120; ++frame) engine.step(kFrame);
  EXPECT_EQ(calledAt, -1) << "two seconds of paused game time";
  engine.time().setTimeScale(1);
  for (int i = 0; i < 10; ++i, ++frame) engine.step(kFrame);
  EXPECT_EQ(calledAt, 125) << "then 0.1 s of running game time (six frames)";
}

// Records the frame time its trigger hooks see.
class StepTimes : public tl::Component {
 public:
  std::vector<float> seen;
  void onTriggerEnter(tl::Collider&) override { seen.push_back(engine().time().deltaTime()); }
  void onTriggerStay(tl::Collider&) override { seen.push_back(engine().time().deltaTime()); }
  void onTriggerExit(tl::Collider&) override { seen.push_back(engine().time().deltaTime()); }
};

TEST(FrameOrder, TriggerHooksSeeThePhysicsStepAsTheirFrameTime) {
  Engine engine;
  StepTimes* zone = nullptr;
  GameObject* walker = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& area = physics_support::place(s, "PayZone", {0, 0, 0});
    physics_support::box(area, {2, 2, 2}, true);
    zone = &area.addComponent<StepTimes>();
    walker = &physics_support::place(s, "Leader", {-2, 0, 0});
    physics_support::sphere(*walker, 0.5f);
  });
  walker->addComponent<physics_support::Walker>(tl::Vec3(0.05f, 0, 0));
  engine.run(60, 0.05f);  // frames of 2.5 physics steps
  ASSERT_GT(zone->seen.size(), 10u);
  for (float dt : zone->seen) EXPECT_FLOAT_EQ(dt, 0.02f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f) << "outside the step, the frame's own time";
}

}  // namespace
