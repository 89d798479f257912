// Only components whose class has a physics-step, per-frame or after-frame hook take part in
// that phase; the order, the start rule and changes made during a phase are as for everyone.
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace testing_support;

namespace {

// Logs its per-frame and after-frame hooks as "Id:frame" / "Id:after".
struct Ticker : tl::Component {
  Ticker(HookLog* log, std::string id) : log(log), id(std::move(id)) {}
  HookLog* log;
  std::string id;
  std::function<void()> then;
  void onFrame() override {
    log->add(id + ":frame");
    if (then) then();
  }
  void onAfterFrame() override { log->add(id + ":after"); }
};
// No hooks of the phases at all.
struct Data : tl::Component {
  int value = 0;
};
// Only a physics-step hook.
struct Stepper : tl::Component {
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
};

std::vector<std::string> framesOf(const HookLog& log) {
  std::vector<std::string> out;
  for (auto& c : log.calls)
    if (c.ends_with(":frame") || c.ends_with(":after")) out.push_back(c);
  return out;
}

TEST(HookLists, PhasesKeepRegistrationOrderAmongComponentsWithoutHooks) {
  tl::Engine engine;
  HookLog log;
  Stepper* stepper = nullptr;
  tl::GameObject* hidden = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    s.createObject("D1").addComponent<Data>();
    s.createObject("A").addComponent<Ticker>(&log, "A");
    s.createObject("D2").addComponent<Data>();
    hidden = &s.createObject("H");
    hidden->addComponent<Ticker>(&log, "H");
    hidden->setActive(false);
    stepper = &s.createObject("S").addComponent<Stepper>();
    s.createObject("B").addComponent<Ticker>(&log, "B");
  });
  log.calls.clear();
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(framesOf(log), (std::vector<std::string>{"A:frame", "B:frame", "A:after", "B:after", "A:frame", "B:frame",
                                                     "A:after", "B:after"}));
  EXPECT_GE(stepper->steps, 1);

  // A component that was inactive all along still has its place when it shows up.
  hidden->setActive(true);
  log.calls.clear();
  engine.step(kFrame);  // its start, then its hooks
  EXPECT_EQ(framesOf(log), (std::vector<std::string>{"A:frame", "H:frame", "B:frame", "A:after", "H:after", "B:after"}));
  const int steps = stepper->steps;
  engine.run(10, kFrame);
  EXPECT_GT(stepper->steps, steps) << "the physics-step hook keeps running";
}

TEST(HookLists, ChangesDuringAPhaseAreSafe) {
  tl::Engine engine;
  HookLog log;
  Ticker* first = nullptr;
  tl::GameObject* doomed = nullptr;
  tl::GameObject* idle = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    first = &s.createObject("A").addComponent<Ticker>(&log, "A");
    idle = &s.createObject("Idle");
    idle->addComponent<Data>();
    doomed = &s.createObject("B");
    doomed->addComponent<Ticker>(&log, "B");
    s.createObject("C").addComponent<Ticker>(&log, "C");
  });
  engine.step(kFrame);  // every hook-less component has left the lists
  log.calls.clear();
  // A's hook destroys B, an object of components without hooks, and adds a ticker: B's hook of
  // this frame still run, the new ticker starts next frame and runs after C from then on.
  bool done = false;
  first->then = [&] {
    if (done) return;
    done = true;
    engine.scene().destroy(*doomed);
    engine.scene().destroy(*idle);
    engine.scene().createObject("N").addComponent<Ticker>(&log, "N");
  };
  engine.step(kFrame);
  EXPECT_EQ(framesOf(log),
            (std::vector<std::string>{"A:frame", "B:frame", "C:frame", "A:after", "B:after", "C:after"}));
  log.calls.clear();
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(framesOf(log), (std::vector<std::string>{"A:frame", "C:frame", "N:frame", "A:after", "C:after", "N:after",
                                                     "A:frame", "C:frame", "N:frame", "A:after", "C:after", "N:after"}));
  EXPECT_EQ(engine.scene().findObject("B"), nullptr);
}

}  // namespace
