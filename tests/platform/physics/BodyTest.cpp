/*
 * Checks rigid bodies by counting physics steps of 0.02 s and comparing velocities and positions
 * with values worked out by hand. Scenes are built in a load callback with the shared place, box
 * and sphere helpers, and body adds the Body component. Forces that must act in a known step are
 * applied from a StepAction, whose hook runs before the world moves. The later tests cover
 * contact: landing on a floor, triggers on child colliders, and overlap queries after a scene
 * change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"

using namespace physics_support;
using testing_support::loadAndStep;
using tl::Body;
using tl::Engine;

namespace {

// Runs `fn` in the physics step hook of the given step (1-based), before the world steps.
class StepAction : public tl::Component {
 public:
  StepAction(int atStep, std::function<void()> fn) : atStep(atStep), fn(std::move(fn)) {}
  int atStep;
  std::function<void()> fn;
  int seen = 0;

 protected:
  void onPhysicsStep() override {
    // The count rises before the comparison, so 1 means the first hook call. It goes on rising
    // afterwards, so the action runs once only.
    if (++seen == atStep) fn();
  }
};

// Gravity is off unless asked for, so a test sees only the forces it applies itself.
Body& body(GameObject& o, float mass, bool gravity = false) {
  auto& b = o.addComponent<Body>();
  b.mass = mass;
  b.useGravity = gravity;
  return b;
}

TEST(Bodies, AForceOnABodyOfTwiceTheMassGivesHalfTheChangeOfVelocity) {
  Engine engine;
  Body *light = nullptr, *heavy = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& a = place(s, "Light", {0, 0, 0});
    sphere(a, 0.5f);
    light = &body(a, 1);
    GameObject& b = place(s, "Heavy", {0, 0, 10});
    sphere(b, 0.5f);
    heavy = &body(b, 2);
    // Both pushes come from one hook, so they fall in the same step: 10 * 0.02 / 1 = 0.2 for the
    // light body and 10 * 0.02 / 2 = 0.1 for the heavy one.
    a.addComponent<StepAction>(1, [&] {
      light->addForce({10, 0, 0});
      heavy->addForce({10, 0, 0});
    });
  });
  steps(engine, 1);
  // A continuous force acts over one 0.02 s step: dv = F dt / m.
  EXPECT_NEAR(light->velocity().x, 0.2f, 1e-5);
  EXPECT_NEAR(heavy->velocity().x, 0.1f, 1e-5);
  steps(engine, 1);
  EXPECT_NEAR(light->velocity().x, 0.2f, 1e-5) << "the force acted for its one step only";
  EXPECT_GT(light->gameObject().position().x, 0.0f) << "a dynamic body moves its object";
  EXPECT_NEAR(light->speed(), 0.2f, 1e-5);
}

TEST(Bodies, AKinematicBodyReportsItsSetVelocityAndStaysWhereItIs) {
  Engine engine;
  Body* car = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& o = place(s, "Car", {1, 2, 3});
    box(o, {2, 1, 4});
    car = &body(o, 1000, true);
    car->isKinematic = true;
  });
  car->setVelocity({3, 0, 4});
  // On a dynamic body of mass 1000 this would add 20 units a second in a single step, so even a
  // small part of it getting through would show. Gravity is on for the same reason.
  car->addForce({0, 0, 1e6f});
  steps(engine, 20);
  EXPECT_EQ(car->velocity(), Vec3(3, 0, 4));
  EXPECT_FLOAT_EQ(car->speed(), 5.0f);
  EXPECT_EQ(car->gameObject().position(), Vec3(1, 2, 3));
}

TEST(Bodies, AnExplosionOnAPieceAtTheBlastCentreSendsItUp) {
  Engine engine;
  Body* piece = nullptr;
  Collider* pieceCollider = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& o = place(s, "Debris", {2, 1, 2});
    pieceCollider = &box(o, {0.5f, 0.5f, 0.5f}, true);
    piece = &body(o, 1, true);
    piece->isKinematic = true;
    o.addComponent<StepAction>(3, [&] {
      // What a piece of debris does when its fighter dies.
      piece->isKinematic = false;
      pieceCollider->isTrigger = false;
      // The centre is the piece's own position, so there is no direction away from the blast, and
      // the push goes straight up at full strength.
      piece->addExplosionForce(375, piece->gameObject().position(), 50);
    });
  });
  steps(engine, 2);
  EXPECT_EQ(piece->gameObject().position(), Vec3(2, 1, 2)) << "kinematic until the blast";
  steps(engine, 1);
  // 375 over one step of 0.02 s on a mass of 1, less a step of gravity.
  EXPECT_NEAR(piece->velocity().y, 375 * 0.02f - 9.81f * 0.02f, 1e-3);
  EXPECT_NEAR(piece->velocity().x, 0, 1e-5);
  EXPECT_NEAR(piece->velocity().z, 0, 1e-5);
  steps(engine, 10);
  // The piece leaves y = 1 at about 7.3 units a second, so after these ten further steps it is
  // near 2.4.
  EXPECT_GT(piece->gameObject().position().y, 2.0f);
}

TEST(Bodies, ExplosionForceFallsOffWithDistanceAndEndsAtTheRadius) {
  Engine engine;
  Body *near = nullptr, *far = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    near = &body(place(s, "Near", {5, 0, 0}), 1);
    far = &body(place(s, "Far", {0, 0, 12}), 1);
    near->gameObject().addComponent<StepAction>(1, [&] {
      // One hook pushes both bodies. The near one is 5 from the centre with a radius of 10 and
      // gets half of 100, which is 1 unit a second after one step; the far one, at 12, is outside
      // and gets nothing.
      near->addExplosionForce(100, {0, 0, 0}, 10);
      far->addExplosionForce(100, {0, 0, 0}, 10);
    });
  });
  steps(engine, 1);
  EXPECT_NEAR(near->velocity().x, 100 * 0.5f * 0.02f, 1e-4) << "half way to the radius: half the force";
  EXPECT_NEAR(near->velocity().y, 0, 1e-5);
  EXPECT_EQ(far->velocity(), Vec3(0.0f));
}

TEST(Bodies, GravityAndConstraintsDecideWhetherABodyFalls) {
  struct Case {
    const char* name;
    bool gravity;
    uint32_t constraints;
    bool falls;
  };
  for (const Case& c : {Case{"free", true, 0, true}, Case{"weightless", false, 0, false},
                        Case{"held on Y", true, Body::FreezePositionY, false},
                        Case{"held on X only", true, Body::FreezePositionX, true}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Body* b = nullptr;
    loadAndStep(engine, [&](Scene& s) {
      GameObject& o = place(s, "Crate", {0, 5, 0});
      box(o, {1, 1, 1});
      b = &body(o, 1, c.gravity);
      b->constraints = c.constraints;
    });
    steps(engine, 10);
    // Ten steps are 0.2 s, in which a free fall covers about 0.2 units. A falling crate is
    // therefore near 4.8, clearly below 4.9, and a held one is still at 5.
    EXPECT_EQ(b->gameObject().position().y < 4.9f, c.falls) << b->gameObject().position().y;
  }
}

TEST(Bodies, ADroppedCrateLandsOnTheFloorAndAMovedOneJumpsThere) {
  Engine engine;
  Body* crate = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    box(place(s, "Floor", {0, -0.5f, 0}), {20, 1, 20});
    GameObject& o = place(s, "Crate", {0, 3, 0});
    box(o, {1, 1, 1});
    crate = &body(o, 1, true);
  });
  // Three seconds, while the fall of 2.5 units takes about 0.7, so the crate has time to come to
  // rest. The floor's top is at y = 0, which puts the centre of a crate 1 high at 0.5.
  steps(engine, 150);
  EXPECT_NEAR(crate->gameObject().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->speed(), 0, 0.05f);

  crate->movePosition({5, 3, 5});
  // Read before any step, so the move must reach the object at once. The step after it shows that
  // the crate, at rest until now, falls again.
  EXPECT_EQ(crate->gameObject().position(), Vec3(5, 3, 5));
  steps(engine, 1);
  EXPECT_NEAR(crate->gameObject().position().x, 5, 1e-3);
  EXPECT_LT(crate->gameObject().position().y, 3.0f);
}

}  // namespace

namespace {

TEST(Bodies, ABodysOwnChildCollidersNeitherPushItNorTriggerOnIt) {
  Engine engine;
  Body* car = nullptr;
  TriggerLog* bumperLog = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& o = place(s, "Car", {0, 0, 0});
    box(o, {2, 1, 4});
    car = &body(o, 100);
    GameObject& seat = s.createObject("Seat", &o);
    box(seat, {0.5f, 0.5f, 0.5f});  // a rider sitting inside the car's own box
    GameObject& bumper = s.createObject("Bumper", &o);
    // The bumper covers z from 2 to 3 in front of the car, whose own box ends at 2. After 3 units
    // of travel the bumper's front is at 6, past the bandit's near side at 5.5, while the car's
    // box has only come to 5.
    bumper.setLocalPosition({0, 0, 2.5f});
    box(bumper, {2, 1, 1}, true);
    bumperLog = &bumper.addComponent<TriggerLog>();
    sphere(place(s, "Bandit", {0, 0, 6}), 0.5f);
  });
  car->setVelocity({0, 0, 5});
  steps(engine, 30);  // 0.6 s at 5 units a second: the bumper reaches the bandit, the car does not
  EXPECT_NEAR(car->velocity().x, 0, 1e-3);
  EXPECT_NEAR(car->velocity().y, 0, 1e-3);
  EXPECT_NEAR(car->gameObject().position().z, 3.0f, 0.05f);
  // The bumper touches the bandit after about 25 of the 30 steps and stays in contact, yet
  // entering is reported once.
  EXPECT_EQ(bumperLog->count("enter Bandit"), 1);
  EXPECT_EQ(bumperLog->count("enter Car"), 0);
  EXPECT_EQ(bumperLog->count("enter Seat"), 0);
}

TEST(Bodies, ANewSceneStartsWithAnEmptyWorld) {
  Engine engine;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& old = place(s, "Old", {0, 0, 0});
    box(old, {1, 1, 1});
    body(old, 1).isKinematic = true;
  });
  steps(engine, 3);
  EXPECT_EQ(world(engine).overlapSphere({0, 0, 0}, 1).size(), 1u);
  // The second load replaces the first scene. The new sphere sits 5 units away, so anything still
  // found at the origin could only be left over from the old one.
  loadAndStep(engine, [&](Scene& s) { sphere(place(s, "New", {5, 0, 0}), 0.5f); });
  steps(engine, 3);
  EXPECT_TRUE(world(engine).overlapSphere({0, 0, 0}, 1).empty());
  auto found = world(engine).overlapSphere({5, 0, 0}, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "New");
}

}  // namespace
