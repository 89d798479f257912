/*
 * Drives a state machine and two kinds of object pool through a real engine and checks the order
 * in which their hooks run. The components are created inside a scene load; each test then steps
 * frames and compares what was recorded. States write to a shared log, while pooled objects count
 * their own hook calls. The pools are reached through static calls, so no test holds a pool
 * object.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "framework/Pool.h"
#include "framework/StateMachine.h"

using namespace testing_support;
using tl::Engine;
using tl::Scene;

namespace {

// Writes its hooks to a shared log under its own id, so that one list shows how the calls of two
// states interleave. The fixed update stays silent, which keeps the expected lists free of fixed
// steps.
class LoggedState final : public game::State {
 public:
  LoggedState(HookLog* log, std::string id) : log_(log), id_(std::move(id)) {}
  std::string_view typeName() const override { return "LoggedState"; }
  void StateEnter() override { log_->add(id_ + ":enter"); }
  void StateUpdate() override { log_->add(id_ + ":update"); }
  void StateFixedUpdate() override {}
  void StateExit() override { log_->add(id_ + ":exit"); }

 private:
  HookLog* log_;
  std::string id_;
};

// The states keep a pointer to the log, so it has to outlive them: the tests declare it before the
// engine, which is therefore destroyed first.
game::StateMachine* buildMachine(Scene& s, HookLog& log) {
  auto& o = s.createObject("Machine");
  auto& machine = o.addComponent<game::StateMachine>();
  machine.states = {{"idle", &o.addComponent<LoggedState>(&log, "idle")},
                    {"run", &o.addComponent<LoggedState>(&log, "run")}};
  return &machine;
}

TEST(StateMachine, TheOldStateRunsUntilTheNewOneEntersAfterTheDelay) {
  HookLog log;
  Engine engine;
  game::StateMachine* m = nullptr;
  loadAndStep(engine, [&](Scene& s) { m = buildMachine(s, log); });
  m->SetState("idle", 0);
  engine.step(kFrame);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"idle:enter"}));

  log.calls.clear();
  m->SetState("run", 0.05f);
  // The new name is reported at once, although "run" has not been entered yet.
  EXPECT_EQ(m->ActiveStateName(), "run");
  engine.run(3);  // 0.05 s: the entry comes after this frame's per-frame hooks
  // The exit comes first and once, so "idle" still gets three updates after its own exit.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"idle:exit", "idle:update", "idle:update", "idle:update", "run:enter"}));
  engine.step(kFrame);
  EXPECT_EQ(log.calls.back(), "run:update");
}

TEST(StateMachine, TheActiveStateOrAnUnknownNameChangesNothing) {
  HookLog log;
  Engine engine;
  game::StateMachine* m = nullptr;
  loadAndStep(engine, [&](Scene& s) { m = buildMachine(s, log); });
  m->SetState("idle", 0);
  engine.step(kFrame);
  log.calls.clear();
  m->SetState("idle", 0);
  tl::log::startCapture();
  m->SetState("fly", 0);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("State does not exist"));
  EXPECT_TRUE(log.calls.empty()) << "not even StateExit";
  EXPECT_EQ(m->ActiveStateName(), "idle");
}

class Pooled final : public tl::Component, public game::IPoolObject {
 public:
  std::string_view typeName() const override { return "Pooled"; }
  void OnEnterPool() override { ++entered; }
  void OnExitPool() override { ++exited; }
  int entered = 0, exited = 0;
};

TEST(Pool, HandsOutFirstInFirstOutAndKeepsOneCopyOfEachObject) {
  Engine engine;
  Pooled *a = nullptr, *b = nullptr, *gone = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    a = &s.createObject("A").addComponent<Pooled>();
    b = &s.createObject("B").addComponent<Pooled>();
    gone = &s.createObject("Gone").addComponent<Pooled>();
  });
  using P = game::Pool<Pooled>;
  P::SetInPool(gone);
  P::SetInPool(a);
  P::SetInPool(b);
  P::SetInPool(a);
  // Pooling a second time runs the hook again but adds no entry: the count stays at 3 and a keeps
  // its place ahead of b.
  EXPECT_EQ(a->entered, 2);
  EXPECT_EQ(P::count(), 3u);
  engine.scene().destroy(gone->gameObject());
  engine.step(kFrame);

  int made = 0;
  // Counts its calls and makes nothing. The two gets that find a live object must leave the count
  // at 0.
  auto make = [&]() -> Pooled* {
    ++made;
    return nullptr;
  };
  EXPECT_EQ(P::GetFromPool(make), a) << "a destroyed object is never handed out";
  EXPECT_EQ(P::GetFromPool(make), b);
  EXPECT_EQ(a->exited, 1);
  EXPECT_EQ(P::GetFromPool(make), nullptr);
  EXPECT_EQ(made, 1);
}

TEST(PoolWithSO, GroupsByIdAndFailsWhenTheMakerPoolsNothing) {
  Engine engine;
  Pooled *a = nullptr, *b = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    a = &s.createObject("A").addComponent<Pooled>();
    b = &s.createObject("B").addComponent<Pooled>();
  });
  using P = game::PoolWithSO<std::string, Pooled>;
  const std::string red = "red", blue = "blue";
  P::SetInPool(&red, a);
  // The blue group is empty, so the maker runs. It returns nothing: it has to pool an object
  // itself, which the get then takes out.
  EXPECT_EQ(P::GetFromPool(&blue, [&] { P::SetInPool(&blue, b); }), b);
  // An empty maker is enough while the group still holds an object.
  EXPECT_EQ(P::GetFromPool(&red, {}), a);
  tl::log::startCapture();
  EXPECT_EQ(P::GetFromPool(&red, [] {}), nullptr);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("nothing was pooled"));
  // Both objects have been handed out by now, yet their emptied groups still count.
  EXPECT_EQ(P::groupCount(), 2u);
}

}  // namespace
