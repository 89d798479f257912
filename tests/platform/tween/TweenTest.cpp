/*
 * Drives tweens through a real engine and checks what they leave behind: object transforms,
 * completion counts and the manager's count of active tweens. A Tween test builds a TweenScene,
 * starts tweens with a tween:: call, chains its settings before the next frame, and then advances
 * the engine by an exact number of frames. Frame counts matter more than seconds here, because
 * several checks sit one frame either side of an end. Values in mid-flight are compared with a
 * tolerance, while end values are often compared exactly. The Ease test calls the curves directly
 * and needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TestSupport.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Scene;
using tl::Vec3;
namespace tween = tl::tween;

namespace {

// An object at the origin in a fresh scene, one frame run.
struct TweenScene {
  Engine engine;
  GameObject* object = nullptr;
  // The engine's scene owns the object and this struct keeps only a plain pointer, so a test that
  // destroys the object or changes scene must not use the pointer afterwards.
  TweenScene() {
    loadAndStep(engine, [&](Scene& s) { object = &s.createObject("Mover"); });
  }
  // Steps until `seconds` of game time have passed at 60 fps.
  void runFor(float seconds) { engine.run(static_cast<int>(std::lround(seconds * 60.0f))); }
};

// Uses the EXPECT form for each axis, so one bad axis does not hide the others. The default
// tolerance suits finished tweens; pass a wider one for values read in mid-flight.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Tween, DelayThenMoveReachesItsEndAfterDelayPlusDuration) {
  TweenScene s;
  int completions = 0;
  tween::move(*s.object, Vec3(10, 0, 0), 1.0f).setDelay(0.5f).setEase(tl::Ease::Linear).onComplete([&] {
    ++completions;
  });
  // 15 frames, still inside the 30-frame delay, so the move made next comes before the tween takes
  // its start.
  s.runFor(0.25f);
  // Moved during the delay: the start is taken when the delay ends, not at creation.
  s.object->setPosition(Vec3(4, 0, 0));
  s.runFor(0.75f);  // 1.0 s in: half way from 4 to 10
  // Half of the way from 4 to 10 adds 3. One frame moves x by 6 / 60 = 0.1, so a tolerance of 0.05
  // catches a tween that is a single frame early or late.
  expectNear(s.object->position(), Vec3(7, 0, 0), 0.05f);
  // 15 + 45 + 29 = 89 frames, where delay and duration together take 90.
  s.engine.run(29);  // one frame short of 1.5 s
  EXPECT_LT(s.object->position().x, 10.0f);
  EXPECT_EQ(completions, 0);
  s.engine.step(kFrame);
  // Exact on purpose: the last frame must write the target itself, not a value computed from
  // accumulated frame times.
  EXPECT_EQ(s.object->position().x, 10.0f);
  EXPECT_EQ(completions, 1);
  // Runs well past the end to show that the callback does not fire again.
  s.runFor(1.0f);
  EXPECT_EQ(completions, 1);
}

TEST(Tween, TweenMadeInAFrameHookRunsItsDurationFromThatFrame) {
  // Declared before the scene so that it outlives the probe, which is given its address.
  HookLog log;
  TweenScene s;
  Probe& probe = s.object->addComponent<Probe>(&log, "p");
  int completions = 0;
  // The frame check makes one tween, in the probe's first hook call; without it each frame would
  // start another and the count would be meaningless.
  probe.onFrameFn = [&] {
    if (probe.frames == 1) tween::moveAxis(*s.object, tween::Axis::X, 1.0f, 1.0f).onComplete([&] { ++completions; });
  };
  s.engine.step(kFrame);  // the probe starts and makes the tween
  // The frame that made the tween must not count towards its duration. If it did, these 59 frames
  // would complete the 60-frame tween and the next check would fail.
  s.engine.run(59);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(s.object->position().x, 1.0f);
  s.engine.step(kFrame);  // one second after the frame that made it
  EXPECT_EQ(completions, 1);
}

TEST(Tween, DefaultEaseIsOutQuad) {
  TweenScene s;
  tween::move(*s.object, Vec3(0, 0, 4), 1.0f);
  // Halfway separates the likely defaults: linear would give 2 and a quadratic ease-in 1.
  s.runFor(0.5f);
  EXPECT_NEAR(s.object->position().z, 3.0f, 1e-3f);  // 4 * (1 - 0.5^2)
}

TEST(Tween, LoopsEndWhereTheirCountSays) {
  struct Case {
    int loops;
    tl::LoopType type;
    float endX;
  };
  const Case cases[] = {
      {5, tl::LoopType::Yoyo, 1.0f},         // an odd count of yoyo loops ends on the target
      {4, tl::LoopType::Yoyo, 0.0f},         // an even one back on the start
      {3, tl::LoopType::Restart, 1.0f},      // restarts always end on the target
      {3, tl::LoopType::Incremental, 3.0f},  // each loop continues where the last ended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    // A new scene for each row, so that x starts at 0 and no earlier tween is left running.
    TweenScene s;
    int completions = 0;
    tween::moveAxis(*s.object, tween::Axis::X, 1.0f, 0.1f).setLoops(c.loops, c.type).onComplete([&] { ++completions; });
    // Stops two frames before the end of all loops, then goes four frames beyond it. With 5 loops
    // of 6 frames that is 28 frames, then 34, around an end at 30.
    s.runFor(0.1f * static_cast<float>(c.loops) - 2 * kFrame);
    EXPECT_EQ(completions, 0);
    s.runFor(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(s.object->position().x, c.endX, 1e-5f);
  }
}

TEST(Tween, InfiniteYoyoKeepsGoingBetweenStartAndEnd) {
  TweenScene s;
  tl::Tween t = tween::moveAxis(*s.object, tween::Axis::Y, -1.0f, 0.5f).setLoops(-1, tl::LoopType::Yoyo);
  // Each bound starts at the opposite extreme, so the checks pass only if sampled frames really
  // came near both ends.
  float lowest = 0, highest = -1;
  // 600 frames are 20 passes of 30 frames each, enough to show that a loop count of -1 does not
  // run out.
  for (int i = 0; i < 600; ++i) {
    s.engine.step(kFrame);
    lowest = std::min(lowest, s.object->position().y);
    highest = std::max(highest, s.object->position().y);
  }
  EXPECT_TRUE(t.isActive());
  EXPECT_NEAR(lowest, -1.0f, 0.01f);
  EXPECT_NEAR(highest, 0.0f, 0.01f);
}

TEST(Tween, DestroyedTargetEndsTheTweenWithoutCallback) {
  TweenScene s;
  int completions = 0;
  tl::Tween t = tween::move(*s.object, Vec3(1, 2, 3), 0.5f).onComplete([&] { ++completions; });
  s.runFor(0.2f);
  // 12 frames into a 30-frame tween, so it is certainly under way when its target goes.
  s.engine.scene().destroy(*s.object);
  s.runFor(1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(tween::manager(s.engine).activeCount(), 0);
}

TEST(Tween, CallbackOfADeadOwnerIsDroppedButTheTweenEnds) {
  TweenScene s;
  GameObject& owner = s.engine.scene().createObject("Owner");
  int completions = 0;
  // The second argument ties the callback to an owner that is not the tween's target. Losing the
  // owner drops the callback alone; the move must still arrive.
  tween::move(*s.object, Vec3(2, 0, 0), 0.5f).onComplete([&] { ++completions; }, &owner);
  s.engine.scene().destroy(owner);
  s.runFor(1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(s.object->position(), Vec3(2, 0, 0));
}

TEST(Tween, RelativeFullTurnTurns360AndEndsWhereItBegan) {
  TweenScene s;
  s.object->setEuler(Vec3(0, 30, 0));
  const tl::Quat start = s.object->rotation();
  // A full turn has the same orientation at both ends, so blending between the two would not move
  // at all. The turn has to be followed as an angle.
  tween::rotate(*s.object, Vec3(0, 360, 0), 1.0f).setRelative().setEase(tl::Ease::Linear);
  float turned = 0;
  float lastYaw = s.object->euler().y;
  for (int i = 0; i < 70; ++i) {
    s.engine.step(kFrame);
    float yaw = s.object->euler().y;
    // Adds up the change per frame, wrapped to a signed angle, so a yaw going from 354 to 0 counts
    // as 6 and not as -354. At 6 degrees a frame the direction is never in doubt.
    turned += tl::math::signedDegrees(yaw - lastYaw);
    lastYaw = yaw;
  }
  EXPECT_NEAR(turned, 360.0f, 0.5f);
  EXPECT_NEAR(tl::math::angleBetween(s.object->rotation(), start), 0.0f, 0.1f);
}

TEST(Tween, IncrementalRelativeTurnKeepsAddingItsAngle) {
  TweenScene s;
  tween::rotate(*s.object, Vec3(0, 0, 90), 0.5f).setRelative().setEase(tl::Ease::Linear).setLoops(3, tl::LoopType::Incremental);
  // 75 frames at 30 a loop: 2.5 * 90 = 225. The later run passes the end at 3 * 90 = 270.
  s.runFor(1.25f);  // two and a half loops
  EXPECT_NEAR(s.object->euler().z, 225.0f, 0.1f);
  s.runFor(0.5f);
  EXPECT_NEAR(s.object->euler().z, 270.0f, 0.05f);
}

TEST(Tween, AbsoluteRotationTakesTheShortestWay) {
  TweenScene s;
  s.object->setEuler(Vec3(0, 350, 0));
  tween::rotate(*s.object, Vec3(0, 10, 0), 1.0f).setEase(tl::Ease::Linear);
  s.runFor(0.5f);
  // The short way from 350 to 10 is 20 degrees through 0, so halfway is 0; the long way would
  // stand at 180. The signed form makes 359.9 read as -0.1.
  EXPECT_NEAR(tl::math::signedDegrees(s.object->euler().y), 0.0f, 0.5f);
  s.runFor(0.6f);
  EXPECT_NEAR(s.object->euler().y, 10.0f, 0.05f);
}

TEST(Tween, LookAtEndsFacingThePointWithTheGivenUp) {
  TweenScene s;
  // The point is straight above the object, so the usual upward direction would be parallel to the
  // view and leave the roll undefined. Another up vector settles it.
  tween::lookAt(*s.object, Vec3(0, 5, 0), 0.1f, tl::math::kRight);
  s.runFor(0.2f);
  expectNear(s.object->forward(), Vec3(0, 1, 0));
  EXPECT_GT(glm::dot(s.object->up(), tl::math::kRight), 0.99f);
}

TEST(Tween, NewestTweenOnAPropertyWritesLast) {
  TweenScene s;
  tween::scale(*s.object, 3.0f, 1.0f);
  // Lets the growing tween run first, so the second one starts on a property that is already being
  // driven.
  s.engine.step(kFrame);
  tween::scale(*s.object, 0.0f, 1.0f).setEase(tl::Ease::Linear);
  // The shrinking tween alone puts the scale a little over 0.5 here, the growing one near 2.5, so
  // the limit of 1 shows whose value was written last.
  s.runFor(0.5f);
  EXPECT_LT(s.object->localScale().x, 1.0f);  // the shrinking tween wins every frame
  s.runFor(0.6f);
  EXPECT_EQ(s.object->localScale(), Vec3(0));
}

TEST(Tween, KeepsRunningOnInactiveAndReparentedObjects) {
  TweenScene s;
  GameObject& parent = s.engine.scene().createObject("Carrier");
  parent.setPosition(Vec3(0, 0, 5));
  tween::move(*s.object, Vec3(1, 1, 1), 0.5f);
  s.object->setActive(false);
  s.runFor(0.2f);
  // Reparented 12 frames into the move. The target is a world position, so under a parent at z = 5
  // the local z must end at 1 - 5 = -4.
  s.object->setParent(&parent);
  s.runFor(0.5f);
  expectNear(s.object->position(), Vec3(1, 1, 1));
  expectNear(s.object->localPosition(), Vec3(1, 1, -4));
}

TEST(Tween, UnscaledTweensRunThroughAPause) {
  TweenScene s;
  GameObject& other = s.engine.scene().createObject("Scaled");
  tween::moveAxis(*s.object, tween::Axis::X, 1.0f, 0.5f).setUnscaled();
  tween::moveAxis(other, tween::Axis::X, 1.0f, 0.5f);
  // The two tweens differ only in setUnscaled, so the stopped time scale alone explains why one
  // arrives and the other never leaves 0.
  s.engine.time().setTimeScale(0);
  s.runFor(1.0f);
  EXPECT_EQ(s.object->position().x, 1.0f);
  EXPECT_EQ(other.position().x, 0.0f);
}

TEST(Tween, SnappingWritesWholeNumbers) {
  TweenScene s;
  tween::moveAxis(*s.object, tween::Axis::X, 10.0f, 1.0f).setSnapping().setEase(tl::Ease::Linear);
  // Linear motion adds about 0.17 a frame, so most unrounded values would be fractions. The check
  // after the loop rules out passing by standing still at 0.
  for (int i = 0; i < 30; ++i) {
    s.engine.step(kFrame);
    float x = s.object->position().x;
    EXPECT_EQ(x, std::round(x));
  }
  EXPECT_GT(s.object->position().x, 3.0f);
}

TEST(Tween, JumpArcsByItsPowerAndLandsOnTheTarget) {
  TweenScene s;
  tween::jump(*s.object, Vec3(4, 0, 0), 2.0f, 1, 1.0f).setEase(tl::Ease::Linear);
  s.runFor(0.5f);
  // Halfway through a single jump the object is at the top of its arc: x is half of 4 and y is the
  // full power of 2.
  expectNear(s.object->position(), Vec3(2, 2, 0), 1e-3f);
  s.runFor(0.55f);
  EXPECT_EQ(s.object->position(), Vec3(4, 0, 0));
}

TEST(Tween, ShakeStaysWithinItsStrengthAndEndsOnTheOriginal) {
  struct Case {
    const char* name;
    bool scaleShake;
  };
  for (const Case& c : {Case{"position", false}, Case{"scale", true}}) {
    SCOPED_TRACE(c.name);
    TweenScene s;
    // The position case starts away from zero, so ending on the original differs from ending at
    // the world's origin. Scale starts at its default of 1.
    const Vec3 origin = c.scaleShake ? Vec3(1) : Vec3(3, 1, 2);
    if (!c.scaleShake) s.object->setPosition(origin);
    tween::ShakeOptions o{.duration = 0.5f, .strength = Vec3(0.5f), .vibrato = 9, .randomness = 89, .fadeOut = true};
    if (c.scaleShake) tween::shakeScale(*s.object, o);
    else tween::shakePosition(*s.object, o);
    float farthest = 0;
    // 29 of the 30 frames, so only offsets from the running shake are measured.
    for (int i = 0; i < 29; ++i) {
      s.engine.step(kFrame);
      Vec3 v = c.scaleShake ? s.object->localScale() : s.object->position();
      farthest = std::max(farthest, glm::length(v - origin));
    }
    EXPECT_GT(farthest, 0.1f);
    // The strength applies to each axis, so the farthest possible offset is the diagonal, about
    // 0.866, and not 0.5.
    EXPECT_LE(farthest, glm::length(Vec3(0.5f)) + 1e-4f);
    s.runFor(0.1f);
    EXPECT_EQ(c.scaleShake ? s.object->localScale() : s.object->position(), origin);
  }
}

TEST(Tween, KillByTargetStopsOrCompletes) {
  TweenScene s;
  int completions = 0;
  tween::move(*s.object, Vec3(5, 0, 0), 1.0f).onComplete([&] { ++completions; });
  tween::scale(*s.object, 2.0f, 1.0f);
  s.runFor(0.25f);
  float x = s.object->position().x;
  // Both tweens share this target, hence 2. Without the second argument they stop where they are
  // and no callback runs.
  EXPECT_EQ(tween::kill(*s.object), 2);
  s.runFor(1.0f);
  EXPECT_EQ(s.object->position().x, x);
  EXPECT_EQ(completions, 0);

  tween::move(*s.object, Vec3(-5, 0, 0), 1.0f).onComplete([&] { ++completions; });
  // With true the tween jumps to its end and calls back inside kill itself; no frame is stepped
  // before the checks.
  EXPECT_EQ(tween::kill(*s.object, true), 1);
  EXPECT_EQ(s.object->position().x, -5.0f);
  EXPECT_EQ(completions, 1);
}

TEST(Tween, AThrowingCallbackIsLoggedAndOtherTweensGoOn) {
  TweenScene s;
  GameObject& other = s.engine.scene().createObject("Other");
  int completions = 0;
  tween::move(*s.object, Vec3(1, 0, 0), 0.1f).onComplete([] { throw std::runtime_error("broken callback"); });
  // Has the same duration as the throwing tween, so both end in the same frame and the exception
  // must not cut that frame's work short.
  tween::move(other, Vec3(2, 0, 0), 0.1f).onComplete([&] { ++completions; });
  tl::log::startCapture();
  s.runFor(0.2f);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("broken callback"));
  // Keeps this test's message out of later searches of the captured log.
  tl::log::clearCaptured();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(other.position(), Vec3(2, 0, 0));
}

TEST(Tween, SceneChangeDropsTweensAndTheirCallbacks) {
  TweenScene s;
  int completions = 0;
  GameObject& keeper = s.engine.scene().createObject("Keeper");
  tween::tweenFloat(
      keeper, [] { return 0.0f; }, [](float) {}, 1.0f, 0.5f)
      .onComplete([&] { ++completions; });
  loadAndStep(s.engine, [](Scene& next) { next.createObject("Other"); }, "Next");
  s.runFor(1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tween::manager(s.engine).activeCount(), 0);
}

TEST(Tween, ColourAndFadeDriveAGetterSetterPair) {
  TweenScene s;
  tl::Color colour(1, 0, 0, 1);
  tween::tweenColor(
      *s.object, [&] { return colour; }, [&](tl::Color c) { colour = c; }, tl::Color(0, 0, 1, 1), 0.1f)
      .setLoops(5, tl::LoopType::Yoyo)
      .setEase(tl::Ease::Linear);
  // 15 frames at 6 a loop is two and a half loops, so red is near 0.5 on its way down. Five is
  // odd, so the colour finally rests on blue.
  s.runFor(0.25f);
  EXPECT_GT(colour.r, 0.0f);  // still looping
  s.runFor(0.3f);
  EXPECT_EQ(colour.r, 0.0f);
  EXPECT_EQ(colour.b, 1.0f);

  // A fade writes alpha alone, over colour changes made by others meanwhile.
  tween::tweenFade(
      *s.object, [&] { return colour; }, [&](tl::Color c) { colour = c; }, 0.0f, 0.5f);
  s.runFor(0.25f);
  // Changed between two frames of the fade. The setter takes a whole colour, so the fade must read
  // the current one through the getter each time or it would undo this.
  colour.g = 0.5f;
  s.runFor(0.3f);
  EXPECT_EQ(colour.a, 0.0f);
  EXPECT_EQ(colour.g, 0.5f);
  EXPECT_EQ(colour.b, 1.0f);
}

TEST(Tween, GenericTweenThroughADeadHandleMakesNothing) {
  TweenScene s;
  GameObject& image = s.engine.scene().createObject("Image");
  tl::Ref<tl::Object> handle(&image);
  s.engine.scene().destroy(image);
  s.engine.step(kFrame);
  float value = 0;
  tl::Tween t = tween::tweenFloat(
      handle, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  // Settings chained onto a tween that was never made must do nothing, so callers need not test
  // the handle first.
  t.setDelay(0.1f).onComplete([] {});
  EXPECT_FALSE(t.isActive());
  s.runFor(0.5f);
  EXPECT_EQ(value, 0.0f);
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  const tl::Ease all[] = {tl::Ease::OutQuad,  tl::Ease::Linear,       tl::Ease::InSine,
                          tl::Ease::OutCubic, tl::Ease::InOutElastic, tl::Ease::InFlash};
  for (tl::Ease e : all) {
    EXPECT_NEAR(tl::evaluateEase(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(tl::evaluateEase(e, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_LT(tl::evaluateEase(tl::Ease::InSine, 0.5f), 0.5f);
  EXPECT_GT(tl::evaluateEase(tl::Ease::OutCubic, 0.5f), tl::evaluateEase(tl::Ease::OutQuad, 0.5f));
  // This curve is already at 1 halfway as well as at the end, unlike the others checked here.
  EXPECT_EQ(tl::evaluateEase(tl::Ease::InFlash, 0.5f), 1.0f);
  EXPECT_EQ(tl::easeFromName("inOutElastic"), tl::Ease::InOutElastic);
  EXPECT_FALSE(tl::easeFromName("bounce").has_value());
}

}  // namespace
