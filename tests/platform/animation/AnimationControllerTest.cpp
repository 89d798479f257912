/*
 * Drives the animation controller through its parameters and checks the state it enters, its
 * normalized time and the pose of the animated parts. Most tests use Character, which loads the
 * game's own graph and clips onto a simple figure; the trigger test uses a tiny graph and clip
 * written to a temporary directory. Parameters are set between steps and take effect in the next
 * step, so most checks follow a step or a run of frames. The data tests at the end load graph and
 * clip files without a controller.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TempDir.h"
#include "TestSupport.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Scene.h"

using namespace testing_support;
using tl::AnimationController;
using tl::Engine;
using tl::GameObject;
using tl::Scene;
using tl::Vec3;

namespace {

const std::string kContent = TURFLINE_CONTENT_DIR;

// A character made of simple parts, animated by the game's character graph and clips.
struct Character {
  // Owns the scene that the pointers below point into, so they are good only as long as this
  // Character lives.
  Engine engine;
  GameObject* root = nullptr;
  AnimationController* animator = nullptr;
  Probe* driver = nullptr;  // runs per-frame code given by a test

  Character() {
    loadAndStep(engine, [&](Scene& s) {
      root = &s.createObject("Leader");
      GameObject& body = s.createObject("Body", root);
      body.setLocalPosition(Vec3(0, 1, 0));
      // Clip tracks address parts by object name, so these names have to match the ones in the
      // clips file.
      for (const char* limb : {"Head", "ArmL", "ArmR"}) s.createObject(limb, &body);
      for (const char* leg : {"LegL", "LegR"}) s.createObject(leg, root);
      animator = &root->addComponent<AnimationController>();
      animator->graphFile = kContent + "/animation/character.graph.json";
      animator->animationsFile = kContent + "/animation/character.clips.json";
      driver = &root->addComponent<Probe>(nullptr, "driver");
    });
  }
  // Tries the root's direct children first and then Body's, because the legs hang from the root
  // while the head and arms hang from Body.
  GameObject& part(const char* name) {
    GameObject* p = engine.scene().findObject(std::string("Leader/") + name);
    if (!p) p = engine.scene().findObject(std::string("Leader/Body/") + name);
    EXPECT_NE(p, nullptr) << name;
    return *p;
  }
  // Rounds to the nearest frame, so float error in a value such as 1.1 s cannot cost one of its 66
  // frames.
  void runFor(float seconds) { engine.run(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST(AnimationController, StartsInTheDefaultStateOfItsGraph) {
  Character c;
  EXPECT_EQ(c.animator->currentStateName(), "Locomotion");
  EXPECT_FLOAT_EQ(c.animator->getFloat("animSpeed"), 1.0f);
}

TEST(AnimationController, DeathStateEndsAtItsClipLengthAndStays) {
  Character c;
  c.animator->setTrigger("IsDead");
  c.engine.step(kFrame);
  EXPECT_TRUE(c.animator->isInState("Death"));
  EXPECT_LT(c.animator->normalizedTime(), 0.1f);
  // 66 frames are 1.1 s of the 1.2 s clip, about 0.92 of its length; the 6 frames that follow
  // complete it.
  c.runFor(1.1f);
  EXPECT_LT(c.animator->normalizedTime(), 1.0f);
  c.runFor(0.1f);  // the clip is 1.2 s long
  EXPECT_GE(c.animator->normalizedTime(), 1.0f);
  // Without looping the state neither restarts nor leaves, so the normalized time must not wrap
  // back below 1.
  c.runFor(3.0f);
  EXPECT_TRUE(c.animator->isInState("Death"));
  EXPECT_GE(c.animator->normalizedTime(), 1.0f);
  // The body has fallen over: its up now points forward.
  EXPECT_GT(glm::dot(c.part("Body").up(), tl::math::kForward), 0.99f);
}

TEST(AnimationController, ReactivationAfterDeathReturnsToTheDefaultState) {
  Character c;
  // Set only to show that reactivation puts parameters back to their defaults along with the
  // state.
  c.animator->setBool("IsCombat", true);
  c.animator->setTrigger("IsDead");
  c.runFor(2.0f);
  ASSERT_TRUE(c.animator->isInState("Death"));
  c.root->setActive(false);
  c.runFor(1.0f);
  EXPECT_TRUE(c.animator->isInState("Death"));  // nothing moves while inactive
  c.root->setActive(true);
  c.engine.step(kFrame);
  EXPECT_EQ(c.animator->currentStateName(), "Locomotion");
  EXPECT_FALSE(c.animator->getBool("IsCombat"));
  EXPECT_LT(c.animator->normalizedTime(), 0.1f);
}

TEST(AnimationController, DampedFloatApproachesItsTargetOverAboutItsDampTime) {
  Character c;
  // Each damped call covers only part of the way to the target, so it has to be repeated every
  // frame with that frame's delta time.
  c.driver->onFrameFn = [&] { c.animator->setFloat("VelocityZ", 1.0f, 0.1f, c.engine.time().deltaTime()); };
  float atHalf = 0, atDampTime = 0, highest = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    c.engine.step(kFrame);
    float v = c.animator->getFloat("VelocityZ");
    highest = std::max(highest, v);
    // The damp time of 0.1 s is 6 frames long, so frame 3 is its half and frame 6 its end. The
    // value may still be well short of 1 there, but must be nearly there after 30 frames and must
    // not overshoot on the way.
    if (frame == 3) atHalf = v;
    if (frame == 6) atDampTime = v;
  }
  EXPECT_LT(atHalf, 0.4f);
  EXPECT_GT(atDampTime, 0.4f);
  EXPECT_LT(atDampTime, 0.8f);
  EXPECT_GT(c.animator->getFloat("VelocityZ"), 0.98f);
  EXPECT_LE(highest, 1.0f);
}

// The angle range a part swings through over `seconds`.
float swing(Character& c, const char* partName, float seconds) {
  GameObject& p = c.part(partName);
  // The bounds start the wrong way round so that the first sample replaces both.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    c.engine.step(kFrame);
    // Euler angles read back in [0, 360), so a swing from -30 to 30 would appear as 330 and 30 and
    // measure 300 degrees. Signed angles give the true 60.
    float pitch = tl::math::signedDegrees(tl::math::toEuler(p.localRotation()).x);
    lo = std::min(lo, pitch);
    hi = std::max(hi, pitch);
  }
  return hi - lo;
}

TEST(AnimationController, PartsVisiblyRunWhenMovingAndStandStillWhenNot) {
  Character c;
  EXPECT_LT(swing(c, "LegL", 1.0f), 1.0f);
  c.animator->setFloat("VelocityZ", 1.0f);  // the locomotion blend reaches the run clip
  EXPECT_GT(swing(c, "LegL", 1.0f), 60.0f);
  // With the velocity back at zero the locomotion blend no longer runs, so the swing measured next
  // comes from the Run state alone.
  c.animator->setFloat("VelocityZ", 0.0f);
  c.animator->setBool("IsRunning", true);
  c.engine.step(kFrame);
  EXPECT_TRUE(c.animator->isInState("Run"));
  EXPECT_GT(swing(c, "ArmR", 1.0f), 50.0f);
}

TEST(AnimationController, PlaybackSpeedsScaleTheStateTime) {
  struct Case {
    float speed, animSpeed, timeScale, expected;
  };
  const Case cases[] = {
      {1, 1, 1, 0.5f},   // 0.3 s of a 0.6 s run
      {2, 1, 1, 1.0f},   // controller speed
      {1, 0.5f, 1, 0.25f},  // the state's speed parameter
      {1, 1, 0, 0.0f},   // paused game time stops animation
  };
  for (const Case& k : cases) {
    // Combines the inputs into one number that tells the cases apart: 111, 211, 106 and 110.
    SCOPED_TRACE(k.speed * 100 + k.animSpeed * 10 + k.timeScale);
    Character c;
    c.animator->setBool("IsRunning", true);
    // A step of zero length takes the transition into Run without playing any of it, so the 18
    // frames below start from time 0.
    c.engine.step(0);
    ASSERT_TRUE(c.animator->isInState("Run"));
    c.animator->speed = k.speed;
    c.animator->setFloat("animSpeed", k.animSpeed);
    c.engine.time().setTimeScale(k.timeScale);
    // 18 frames are 0.3 s. At the state's speed parameter of 0.5 only 0.15 s of the 0.6 s clip
    // plays, which gives 0.25.
    c.engine.run(18);
    EXPECT_NEAR(c.animator->normalizedTime(), k.expected, 1e-3f);
  }
}

TEST(AnimationController, ReplacingTheAnimationSetKeepsTheGraphAndState) {
  TempDir dir;
  Character c;
  c.animator->setTrigger("IsDead");
  c.engine.step(kFrame);
  // The new Death clip lasts 3 s and turns Body by 90 degrees about Z. After 1.5 s it is half
  // played, at about 45 degrees; the tolerances below leave room for the frame already spent in
  // the state.
  c.animator->setAnimations(tl::loadAnimationSet(dir.write("slow.clips.json", R"({"clips": {"Death": {
      "length": 3.0, "tracks": [{"part": "Body", "rotation": [[0, [0, 0, 0]], [3, [0, 0, 90]]]}]}}})")));
  c.runFor(1.5f);
  EXPECT_TRUE(c.animator->isInState("Death"));
  EXPECT_NEAR(c.animator->normalizedTime(), 0.5f, 0.02f);
  EXPECT_NEAR(tl::math::toEuler(c.part("Body").localRotation()).z, 45.0f, 1.5f);
}

// Names no default state, so the controller starts in A, the first one listed. A leaves on a
// trigger or a threshold, B on a trigger, and C only by reaching the end of its clip.
const char* kTriggerGraph = R"({
  "parameters": {"Go": "trigger", "Back": "trigger", "Level": "int"},
  "states": [{"name": "A", "clip": "Pose"}, {"name": "B", "clip": "Pose"},
             {"name": "C", "clip": "Pose", "loop": false}],
  "transitions": [
    {"from": "A", "to": "B", "when": [{"parameter": "Go"}]},
    {"from": "B", "to": "A", "when": [{"parameter": "Back"}]},
    {"from": "A", "to": "C", "when": [{"parameter": "Level", "greater": 2}]},
    {"from": "C", "to": "A", "exitTime": 1}
  ]})";
const char* kPoseClips = R"({"clips": {"Pose": {"length": 0.5, "tracks": [
    {"part": "Arm", "scale": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}}})";

TEST(AnimationController, TriggersWaitForATransitionThatConsumesThem) {
  TempDir dir;
  Engine engine;
  AnimationController* a = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& o = s.createObject("Unit");
    s.createObject("Arm", &o);
    a = &o.addComponent<AnimationController>();
    a->graph = tl::loadAnimationGraph(dir.write("g.json", kTriggerGraph));
    a->animations = tl::loadAnimationSet(dir.write("c.json", kPoseClips));
  });
  EXPECT_EQ(a->currentStateName(), "A");
  a->setTrigger("Back");  // nothing leaves A on Back: it stays set
  engine.run(5);
  EXPECT_EQ(a->currentStateName(), "A");
  a->setTrigger("Go");
  // One step takes one transition: Go leads to B here, and the waiting Back is used only in the
  // next step.
  engine.step(kFrame);
  EXPECT_EQ(a->currentStateName(), "B");
  engine.step(kFrame);
  EXPECT_EQ(a->currentStateName(), "A");  // the pending Back
  engine.run(5);
  EXPECT_EQ(a->currentStateName(), "A");  // both consumed

  a->setInteger("Level", 3);
  engine.step(kFrame);
  EXPECT_EQ(a->currentStateName(), "C");
  // Lowered while in C, because a Level still above 2 would send the controller from A straight to
  // C again.
  a->setInteger("Level", 0);
  // 29 frames are 0.483 s, just short of the 0.5 s clip; two more pass its end.
  engine.run(29);
  EXPECT_EQ(a->currentStateName(), "C");
  engine.run(2);  // leaves once the 0.5 s clip has played
  EXPECT_EQ(a->currentStateName(), "A");

  // A graph assigned directly (as scene data does) starts over in its own default state.
  a->setTrigger("Go");
  engine.step(kFrame);
  // The controller is in B at this point, a state the new graph does not have. The new default
  // state must show at once, even before the next step.
  a->graph = tl::loadAnimationGraph(dir.write("one.json", R"({"states": [{"name": "Only", "clip": "Pose"}]})"));
  EXPECT_EQ(a->currentStateName(), "Only");
  engine.step(kFrame);
  EXPECT_EQ(a->currentStateName(), "Only");
}

TEST(AnimationController, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
  Character c;
  tl::log::startCapture();
  c.animator->setBool("IsFlying", true);
  c.animator->setBool("IsFlying", true);
  c.animator->setFloat("IsCombat", 2.0f);
  // Takes the lines before the capture is stopped. Three calls give two lines because the second
  // IsFlying call repeats a warning already written.
  auto lines = tl::log::captured();
  tl::log::stopCapture();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].text.find("parameter 'IsFlying' does not exist"), std::string::npos);
  EXPECT_NE(lines[1].text.find("'IsCombat' is a bool, not a float"), std::string::npos);
  EXPECT_FALSE(c.animator->getBool("IsCombat"));
}

TEST(AnimationData, BadFilesNameTheFileAndTheField) {
  struct Case {
    const char* graph;
    const char* message;
  };
  const Case cases[] = {
      {R"({"parameters": {}})", "states: missing"},
      {R"({"parameters": {"X": "double"}, "states": [{"name": "A", "clip": "c"}]})",
       "parameters.X: unknown parameter type 'double'"},
      {R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "A",
          "when": [{"parameter": "Nope"}]}]})",
       "transitions[0].when[0].parameter: no parameter named 'Nope'"},
      {R"({"states": [{"name": "A", "clip": "c"}], "defaultState": "B"})", "defaultState: no state named 'B'"},
      {R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "A"}]})",
       "transitions[0]: needs a \"when\" condition or an \"exitTime\""},
      {R"({"states": [{"name": "A"}]})", "states[0].clip: missing"},
      {R"({"states": [)", "not valid JSON"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string path = dir.write("bad.graph.json", c.graph);
    try {
      tl::loadAnimationGraph(path);
      // Records the failure and goes on, so one wrongly accepted file does not hide the remaining
      // cases.
      ADD_FAILURE() << "loaded";
    } catch (const tl::EngineError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  try {
    // The second key's time of 0.2 lies before the first key's 0.5. The path in the expected
    // message counts from zero: key 1, element 0, which is its time.
    tl::loadAnimationSet(dir.write("bad.clips.json", R"({"clips": {"Run": {"length": 1, "tracks": [
        {"part": "Leg", "rotation": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}]}}})"));
    ADD_FAILURE() << "loaded";
  } catch (const tl::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("clips.Run.tracks[0].rotation[1][0]: keys must be in time order"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(tl::loadAnimationSet((dir / "missing.json").string()), tl::EngineError);
}

TEST(AnimationData, EveryClipTheCharacterGraphNamesExists) {
  auto graph = tl::loadAnimationGraph(kContent + "/animation/character.graph.json");
  auto set = tl::loadAnimationSet(kContent + "/animation/character.clips.json");
  for (const auto& state : graph->states) {
    // A blend state names its clips in its motions and any other state in its own clip field, so
    // each kind is looked up differently.
    if (state.isBlend())
      for (const auto& m : state.motions) EXPECT_NE(set->find(m.clip), nullptr) << state.name << ": " << m.clip;
    else
      EXPECT_NE(set->find(state.clip), nullptr) << state.name << ": " << state.clip;
  }
  // A missing state gives a negative index, which the cast below would turn into a huge one; the
  // assertion ends the test first.
  ASSERT_GE(graph->findState("Death"), 0);
  EXPECT_FALSE(graph->states[static_cast<size_t>(graph->findState("Death"))].loop);
}

}  // namespace
