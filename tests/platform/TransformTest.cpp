/*
 * Pins down the engine's maths conventions and the transform, random and clock behaviour that goes
 * with them. The transform tests build objects through loadAndStep, then turn or reparent them and
 * read the pose back, while the maths tests call the helpers directly. Most vectors are compared
 * component by component within a small tolerance, since the results pass through quaternions and
 * trigonometry.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/MathUtil.h"

using namespace testing_support;
using tl::Vec3;
namespace math = tl::math;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, SetParentKeepsTheWorldPoseScaleIncluded) {
  tl::Engine engine;
  tl::GameObject *parent = nullptr, *child = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    parent = &s.createObject("Car");
    parent->setLocalPosition({10, 0, 5});
    parent->setLocalEuler({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    child = &s.createObject("Leader");
    child->setLocalPosition({12, 1, 5});
    child->setLocalEuler({0, 45, 0});
    child->setLocalScale({1, 1, 1});
  });
  Vec3 pos = child->position();
  tl::Quat rot = child->rotation();
  child->setParent(parent);
  expectNear(child->position(), pos);
  EXPECT_LT(math::angleBetween(child->rotation(), rot), 0.01f);
  expectNear(child->lossyScale(), {1, 1, 1});
  // The parent's scale of 2 has to be undone: a world scale of 1 needs a local scale of 1 / 2 =
  // 0.5.
  expectNear(child->localScale(), {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(engine.scene().roots().size(), 1u);

  child->setParent(nullptr);
  expectNear(child->position(), pos);
  expectNear(child->localScale(), {1, 1, 1});
  EXPECT_EQ(engine.scene().roots().back(), child) << "a detached object goes last in the root order";
}

TEST(Transform, FrameConventions) {
  // Positive yaw turns forward toward +X; positive pitch turns it downwards.
  expectNear(math::fromEuler({0, 90, 0}) * math::kForward, {1, 0, 0});
  expectNear(math::fromEuler({90, 0, 0}) * math::kForward, {0, -1, 0});
  // Euler angles read back as set, wrapped to [0, 360).
  Vec3 e = math::toEuler(math::fromEuler({30, -60, 10}));
  // The yaw of -60 reads back as -60 + 360 = 300.
  expectNear(e, {30, 300, 10}, 1e-3f);
  // Look rotation points the forward axis.
  expectNear(math::lookRotation({0, 0, -1}) * math::kForward, {0, 0, -1});
  expectNear(math::lookRotation({1, 0, 0}) * math::kRight, {0, 0, -1});
}

TEST(Transform, ZeroForwardLeavesRotationAlone) {
  tl::Engine engine;
  tl::GameObject* o = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) { o = &s.createObject("O"); });
  o->setForward({1, 0, 0});
  // A zero vector names no direction, so the earlier +X facing has to survive.
  o->setForward({0, 0, 0});
  expectNear(o->forward(), {1, 0, 0});
  o->setForward({0, 0, 5});
  expectNear(o->forward(), {0, 0, 1});
}

TEST(MathHelpers, BlendsAndSteps) {
  EXPECT_EQ(math::normalizeOrZero({0, 0, 0}), Vec3(0));
  EXPECT_FLOAT_EQ(math::angleBetween(Vec3{1, 0, 0}, Vec3{0, 0, 1}), 90.0f);
  expectNear(math::moveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 3), {3, 0, 0});
  // The step of 3 is longer than the distance of 1, so the move stops at the target instead of
  // passing it.
  expectNear(math::moveTowards(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 3), {1, 0, 0});
  EXPECT_FLOAT_EQ(math::smoothStep01(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(math::smoothStep01(2.0f), 1.0f);
  // The blend normalises its input, clamps its factor and takes the short way round.
  const tl::Quat raw(1, 0, 1, 0);  // w, x, y, z: a quarter turn about Y, not of unit length
  struct BlendCase {
    tl::Quat to;
    float t;
    float yaw;  // degrees the result turns forward toward +X
  };
  // Factors 5 and -1 clamp to 1 and 0, giving 90 and 0 degrees. The negated quaternion is the same
  // rotation, so it must also give 45. Blending identity with raw unnormalised would give (1, 0,
  // 0.5, 0) at the midpoint, about 53 degrees instead of 45.
  for (const BlendCase c : {BlendCase{raw, 5.0f, 90.0f}, BlendCase{raw, -1.0f, 0.0f}, BlendCase{raw, 0.5f, 45.0f},
                            BlendCase{-raw, 0.5f, 45.0f}, BlendCase{raw * 3.0f, 0.5f, 45.0f}}) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t << " to w " << c.to.w);
    tl::Quat r = math::nlerp(math::identity(), c.to, c.t);
    EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
    const float yawRad = glm::radians(c.yaw);
    expectNear(r * math::kForward, {std::sin(yawRad), 0, std::cos(yawRad)});
  }
}

TEST(RandomSource, RangesAndSeeds) {
  tl::Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(0, 3);
    EXPECT_EQ(v, b.range(0, 3));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    float f = a.range(1.0f, 1.2f);
    // The result is not needed, but b must make the same draws as a or the next integer comparison
    // would be out of step.
    b.range(1.0f, 1.2f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 1.2f);
    sawLow |= v == 0;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty integer range gives back its lower bound, although the upper bound is otherwise
  // excluded.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(LocalClock, TicksAndManualAdvance) {
  EXPECT_EQ(tl::ticksFromDate(1, 1, 1), 0);
  EXPECT_EQ(tl::ticksFromDate(1, 1, 2), tl::kTicksPerDay);
  // 2000-01-01 is 730119 days after 0001-01-01.
  EXPECT_EQ(tl::ticksFromDate(2000, 1, 1), 730119LL * tl::kTicksPerDay);
  tl::Engine engine;
  ASSERT_NE(engine.manualClock(), nullptr);
  int64_t start = engine.clock().nowTicks();
  EXPECT_EQ(start, tl::ManualClock::defaultStart());
  engine.time().setTimeScale(0);  // the clock follows unscaled time
  // 60 frames of 1/60 s make one second of clock time although game time stands still.
  engine.run(60);
  EXPECT_NEAR(tl::ticksToSeconds(engine.clock().nowTicks() - start), 1.0, 1e-4);
}

}  // namespace
