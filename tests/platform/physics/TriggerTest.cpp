/*
 * Builds small scenes, steps the engine and checks which trigger messages reach each side of an
 * overlap, how often and in what order. Most scenes attach a TriggerLog to an area or its visitor
 * inside the load callback and keep a pointer to it, then compare its recorded events after a
 * known number of steps. The pointers are borrowed from the scene, so each engine has to outlive
 * their use. Since a pair gives an enter on its first step inside and a stay on each later one,
 * the expected counts follow from the step count. Later scenes change the pair between steps, or
 * from inside a callback, to see what ends or restarts it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsTestSupport.h"

using namespace physics_support;
using testing_support::loadAndStep;
using tl::Engine;

namespace {

// A 2 x 2 x 2 area at the origin; a sphere of radius 0.5 walks along X through it, 0.1 a step.
// It overlaps while |x| < 1.5: from x = -1.45 to x = 1.45, thirty steps.
struct WalkThrough {
  // These stay null until build has run, and then point at objects the scene owns.
  TriggerLog* zoneLog = nullptr;
  TriggerLog* mutedLog = nullptr;
  TriggerLog* walkerLog = nullptr;
  GameObject* walker = nullptr;

  void build(Scene& s) {
    GameObject& zone = place(s, "Zone", {0, 0, 0});
    box(zone, {2, 2, 2}, true);
    zoneLog = &zone.addComponent<TriggerLog>();
    // The second log sits on the same object as the first, so its silence can only come from being
    // disabled.
    mutedLog = &zone.addComponent<TriggerLog>();
    mutedLog->setEnabled(false);
    // The odd 0.05 keeps the walker off the exact boundary: its positions run -1.55, -1.45 and so
    // on to 1.45, 1.55, never 1.5, where rounding would decide the count.
    walker = &place(s, "Walker", {-5.05f, 0, 0});
    sphere(*walker, 0.5f);
    walkerLog = &walker->addComponent<TriggerLog>();
  }
};

TEST(Triggers, WalkThroughAnAreaGivesOneEnterAStayEveryStepInsideAndOneExit) {
  Engine engine;
  WalkThrough scene;
  loadAndStep(engine, [&](Scene& s) { scene.build(s); });
  scene.walker->addComponent<Walker>(Vec3(0.1f, 0, 0));
  // A hundred moves of 0.1 end near x = 4.95, well past the area, so the exit falls within the
  // run.
  steps(engine, 100);

  for (TriggerLog* log : {scene.zoneLog, scene.walkerLog}) {
    const std::string other = log == scene.zoneLog ? "Walker" : "Zone";
    EXPECT_EQ(log->count("enter " + other), 1);
    // Thirty steps inside are one enter and 29 stays; the step that gives the enter gives no stay.
    EXPECT_EQ(log->count("stay " + other), 29);
    EXPECT_EQ(log->count("exit " + other), 1);
    EXPECT_LT(log->indexOf("enter " + other), log->indexOf("stay " + other));
    EXPECT_LT(log->indexOf("stay " + other), log->indexOf("exit " + other));
  }
  EXPECT_TRUE(scene.mutedLog->events.empty()) << "a disabled component hears nothing";
}

TEST(Triggers, TwoTriggerAreasReportTheirOverlapOnceToEachSide) {
  Engine engine;
  TriggerLog *auraLog = nullptr, *unitLog = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& aura = place(s, "Aura", {0, 0, 0});
    sphere(aura, 1.0f, true);
    auraLog = &aura.addComponent<TriggerLog>();
    // The centres are 1.5 apart and the radii add up to 2, so the two areas overlap from the start
    // without either moving.
    GameObject& unit = place(s, "Unit", {1.5f, 0, 0});
    sphere(unit, 1.0f, true);
    unitLog = &unit.addComponent<TriggerLog>();
  });
  steps(engine, 5);
  EXPECT_EQ(auraLog->count("enter Unit"), 1);
  EXPECT_EQ(unitLog->count("enter Aura"), 1);
  // Five steps make one enter and four stays on each side.
  EXPECT_EQ(auraLog->count("stay Unit"), 4);
  EXPECT_EQ(unitLog->count("stay Aura"), 4);
}

TEST(Triggers, LeavingByDisableDeactivationOrDestructionSendsNoExit) {
  enum class Leave { DisableCollider, DeactivateObject, Destroy };
  // Each way of leaving gets its own engine, so the counts start from zero every time.
  for (Leave how : {Leave::DisableCollider, Leave::DeactivateObject, Leave::Destroy}) {
    SCOPED_TRACE(static_cast<int>(how));
    Engine engine;
    TriggerLog* zoneLog = nullptr;
    GameObject* visitor = nullptr;
    Collider* visitorCollider = nullptr;
    loadAndStep(engine, [&](Scene& s) {
      GameObject& zone = place(s, "Zone", {0, 0, 0});
      box(zone, {4, 4, 4}, true);
      zoneLog = &zone.addComponent<TriggerLog>();
      visitor = &place(s, "Visitor", {0, 0, 0});
      visitorCollider = &sphere(*visitor, 0.5f);
    });
    steps(engine, 3);
    ASSERT_EQ(zoneLog->count("enter Visitor"), 1);
    if (how == Leave::DisableCollider) visitorCollider->setEnabled(false);
    if (how == Leave::DeactivateObject) visitor->setActive(false);
    if (how == Leave::Destroy) engine.scene().destroy(*visitor);
    // Read after the change but before the next step, so any later stay shows up as a difference.
    const int staysBefore = zoneLog->count("stay Visitor");
    steps(engine, 5);
    EXPECT_EQ(zoneLog->count("exit Visitor"), 0);
    EXPECT_EQ(zoneLog->count("stay Visitor"), staysBefore + (how == Leave::Destroy ? 1 : 0))
        << "a destroyed object lives to the end of its frame";

    // A destroyed visitor cannot come back, and its pointers must not be used after the steps
    // above.
    if (how == Leave::Destroy) continue;
    // Coming back while still inside is a new arrival.
    if (how == Leave::DisableCollider) visitorCollider->setEnabled(true);
    if (how == Leave::DeactivateObject) visitor->setActive(true);
    steps(engine, 2);
    // The total is the first arrival plus the return, although no exit was sent between them.
    EXPECT_EQ(zoneLog->count("enter Visitor"), 2);
  }
}

TEST(Triggers, AnObjectCreatedInsideAnAreaEntersAfterItsStart) {
  Engine engine;
  TriggerLog* zoneLog = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& zone = place(s, "Zone", {0, 0, 0});
    box(zone, {4, 4, 4}, true);
    zoneLog = &zone.addComponent<TriggerLog>();
  });
  steps(engine, 3);
  // Placed between steps into a scene that is already running, not through the load callback.
  GameObject& late = place(engine.scene(), "Late", {0.5f, 0, 0});
  sphere(late, 0.5f);
  auto& lateLog = late.addComponent<TriggerLog>();
  // Adding the component does not call its start at once; that waits for the next step.
  EXPECT_TRUE(lateLog.events.empty());
  steps(engine, 1);
  // Exactly two events: the start comes before the enter, and a stay in the same step would make a
  // third.
  ASSERT_EQ(lateLog.events.size(), 2u);
  EXPECT_EQ(lateLog.events[0], "start");
  EXPECT_EQ(lateLog.events[1], "enter Zone");
  EXPECT_EQ(zoneLog->count("enter Late"), 1);
}

TEST(Triggers, StaysComeInAscendingCreationOrderOfTheCollidersInside) {
  Engine engine;
  TriggerLog* zoneLog = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& zone = place(s, "Zone", {0, 0, 0});
    // The area spans x from -5 to 5, so all three spheres lie wholly inside. Sorted by x they
    // would come as Second, Third, First, which tells creation order from position order.
    box(zone, {10, 2, 2}, true);
    zoneLog = &zone.addComponent<TriggerLog>();
    // Created in this order, placed in another.
    for (auto [name, x] : {std::pair{"First", 3.0f}, {"Second", -3.0f}, {"Third", 0.0f}}) sphere(place(s, name, {x, 0, 0}), 0.5f);
  });
  steps(engine, 2);
  // Drops the enters and earlier stays, so the single step that follows leaves just its own three
  // stays.
  zoneLog->events.clear();
  steps(engine, 1);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"stay First", "stay Second", "stay Third"}));
}

TEST(Triggers, TheCollisionMatrixDecidesWhichLayersMeetAnArea) {
  Engine engine;
  const int player = engine.layers().index("PlayerLayer");
  const int enemy = engine.layers().index("EnemyLayer");
  // Only the player and enemy pair is switched off, before the scene is loaded. The area is on the
  // player layer, and Friend and Foe share one spot and size, so the layer alone makes the
  // difference.
  engine.layers().setCollides(player, enemy, false);
  TriggerLog* zoneLog = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& zone = place(s, "Zone", {0, 0, 0}, player);
    box(zone, {4, 4, 4}, true);
    zoneLog = &zone.addComponent<TriggerLog>();
    sphere(place(s, "Friend", {0, 0, 0}, player), 0.5f);
    sphere(place(s, "Foe", {0, 0, 0}, enemy), 0.5f);
  });
  steps(engine, 2);
  EXPECT_EQ(zoneLog->count("enter Friend"), 1);
  EXPECT_EQ(zoneLog->count("enter Foe"), 0);
}

}  // namespace

namespace {

// A pick-up that vanishes when something touches it; a faulty one throws instead.
class Pickup : public tl::Component {
 public:
  bool faulty = false;
  int touched = 0;
  void onTriggerEnter(Collider&) override {
    // Counted before the throw, so a call that fails is still seen by the test.
    ++touched;
    if (faulty) throw std::runtime_error("broken pick-up");
    // Deactivates its own object while the step is still handing out messages, which is the case
    // the test below needs.
    gameObject().setActive(false);
  }
};

TEST(Triggers, APickUpThatHidesOrThrowsOnEnterLeavesTheStepRunning) {
  Engine engine;
  tl::log::startCapture();
  Pickup *dollar = nullptr, *broken = nullptr;
  TriggerLog* leaderLog = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& a = place(s, "Dollar", {0, 0, 0});
    sphere(a, 0.5f, true);
    dollar = &a.addComponent<Pickup>();
    GameObject& b = place(s, "Broken", {0, 0, 1});
    sphere(b, 0.5f, true);
    broken = &b.addComponent<Pickup>();
    broken->faulty = true;
    // Halfway between the two pick-ups: 0.5 from each centre, where the radii add up to 1, so it
    // touches both in the same step.
    GameObject& leader = place(s, "Leader", {0, 0, 0.5f});
    sphere(leader, 0.5f);
    leaderLog = &leader.addComponent<TriggerLog>();
  });
  steps(engine, 5);
  EXPECT_EQ(dollar->touched, 1);
  EXPECT_FALSE(dollar->gameObject().activeSelf());
  EXPECT_EQ(broken->touched, 1);
  EXPECT_TRUE(tl::log::capturedContains("broken pick-up"));
  EXPECT_EQ(leaderLog->count("enter Dollar"), 1) << "the other side still hears of the touch";
  // The pick-up hid itself during the enter, so the pair is gone before a stay, and leaving by
  // deactivation sends no exit.
  EXPECT_EQ(leaderLog->count("stay Dollar"), 0);
  EXPECT_EQ(leaderLog->count("exit Dollar"), 0);
  // The throw does not end the overlap: five steps still give the leader one enter and four stays.
  EXPECT_EQ(leaderLog->count("stay Broken"), 4);
  tl::log::stopCapture();
}

}  // namespace

namespace {

// Pairs where nothing moved keep their answer from step to step; every change that can end or
// start an overlap without a move of the area still counts.
TEST(Triggers, StillPairsStayAndChangesWithoutMovesStillCount) {
  Engine engine;
  TriggerLog *zoneLog = nullptr, *padLog = nullptr;
  Collider* resting = nullptr;
  GameObject* faller = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& zone = place(s, "Zone", {0, 0, 0});
    box(zone, {2, 2, 2}, true);
    zoneLog = &zone.addComponent<TriggerLog>();
    // The near edge is at 1.3 - 0.5 = 0.8, inside the area's face at x = 1.
    resting = &sphere(place(s, "Resting", {1.3f, 0, 0}), 0.5f);
    GameObject& pad = place(s, "Pad", {20, 0, 0});
    box(pad, {4, 1, 4}, true);
    padLog = &pad.addComponent<TriggerLog>();
    // The pad's top is at y = 0.5, so the sphere overlaps it once its centre is below 1, a drop of
    // 5 from here.
    faller = &place(s, "Faller", {20, 6, 0});
    sphere(*faller, 0.5f);
    auto& b = faller->addComponent<tl::Body>();
    b.mass = 1;
    b.useGravity = true;
  });
  steps(engine, 20);
  EXPECT_EQ(zoneLog->count("enter Resting"), 1);
  EXPECT_GE(zoneLog->count("stay Resting"), 18) << "a still pair stays every step";

  // The resting sphere shrinks where it is: its edge leaves the area.
  resting->radius = 0.2f;
  // With radius 0.2 the near edge is at 1.1, beyond the face at 1, though neither object has
  // moved.
  steps(engine, 2);
  EXPECT_EQ(zoneLog->count("exit Resting"), 1);
  resting->radius = 0.5f;
  steps(engine, 2);
  // The edge is back at 0.8; because an exit was sent, this counts as a second arrival.
  EXPECT_EQ(zoneLog->count("enter Resting"), 2);

  // A body the step itself moves falls into the pad, which never moved.
  steps(engine, 120);
  EXPECT_EQ(padLog->count("enter Faller"), 1) << "the faller is at y = " << faller->position().y;
}

}  // namespace
