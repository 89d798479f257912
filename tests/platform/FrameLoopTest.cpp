// The frame loop under hooks that change the world mid-frame: modules made by the first use
// inside a module's own phase, the order of the late-frame modules, the time seen by a scene
// load, the headless clock, and a scene whose build fails.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TempDir.h"
#include "TestSupport.h"
#include "physics/PhysicsTestSupport.h"
#include "platform/animation/AnimationController.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Scene;
using tl::Vec3;

namespace {

// Reads input from its start on (as the leader's movement does), so the input module exists
// before the physics world steps.
class InputReader : public tl::Component {
 protected:
  // The first use creates the module, so after the load it is already there, while the tween
  // module isn't.
  void onStart() override { tl::Input::of(engine()); }
};

// On its first trigger contact, makes the level's first tween.
class TweenOnEnter : public tl::Component {
 public:
  bool entered = false;
  void onTriggerEnter(tl::Collider&) override {
    if (entered) return;
    // Set before the tween is made, so a further contact returns early and can't start a second
    // one.
    entered = true;
    tl::tween::scale(gameObject(), 2.0f, 0.1f);
  }
};

TEST(ModuleLoops, TheFirstTweenOfALevelMayBeMadeInATriggerEnterHook) {
  Engine engine;
  TweenOnEnter* zone = nullptr;
  GameObject* walker = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    s.createObject("Reader").addComponent<InputReader>();
    GameObject& area = physics_support::place(s, "Zone", {0, 0, 0});
    physics_support::box(area, {2, 2, 2}, true);
    zone = &area.addComponent<TweenOnEnter>();
    // Starts outside the zone, so the contact begins in a later physics step and not during the
    // load.
    walker = &physics_support::place(s, "Walker", {-3, 0, 0});
    physics_support::sphere(*walker, 0.5f);
  });
  ASSERT_NE(engine.module<tl::Input>(), nullptr);
  ASSERT_EQ(engine.module<tl::TweenManager>(), nullptr) << "no tween yet";
  // Motion is added only after both assertions, so the enter hook can't have made the tween module
  // before its absence is checked. The module is then created from inside the physics step, while
  // the loop over modules is under way.
  walker->addComponent<physics_support::Walker>(Vec3(0.1f, 0, 0));
  physics_support::steps(engine, 40);
  ASSERT_TRUE(zone->entered);
  ASSERT_NE(engine.module<tl::TweenManager>(), nullptr);
  physics_support::steps(engine, 10);
  EXPECT_NEAR(zone->gameObject().localScale().x, 2.0f, 1e-5f) << "the tween made in the step ran to its end";
}

// Plays a state graph whose two states pose "Arm" at fixed local positions.
struct PosedRig {
  // Owns the folder with the graph and clip files, so the rig's files last as long as this object
  // and are removed after its use.
  TempDir dir;
  GameObject* rig = nullptr;
  GameObject* arm = nullptr;
  tl::AnimationController* animator = nullptr;

  void build(Scene& s) {
    rig = &s.createObject("Rig");
    arm = &s.createObject("Arm", rig);
    animate();
  }
  void animate() {
    // The transition depends on the Go parameter alone, so a test decides when the state changes.
    auto graph = dir.write("rig.graph.json", R"({"parameters": {"Go": "bool"}, "defaultState": "Idle",
      "states": [{"name": "Idle", "clip": "Low"}, {"name": "Moved", "clip": "High"}],
      "transitions": [{"from": "Idle", "to": "Moved", "when": [{"parameter": "Go"}]}]})");
    // Both keys of a clip hold the same position, so the arm's height names the state at any point
    // of playback: y is 5 in Idle and 7 in Moved.
    auto clips = dir.write("rig.clips.json", R"({"clips": {
      "Low": {"length": 1, "tracks": [{"part": "Arm", "position": [[0, [0, 5, 0]], [1, [0, 5, 0]]]}]},
      "High": {"length": 1, "tracks": [{"part": "Arm", "position": [[0, [0, 7, 0]], [1, [0, 7, 0]]]}]}}})");
    animator = &rig->addComponent<tl::AnimationController>();
    animator->graphFile = graph.string();
    animator->animationsFile = clips.string();
  }
};

TEST(ModuleLoops, ATweenCallbackMayBeTheFirstToReadInput) {
  Engine engine;
  PosedRig r;
  GameObject* token = nullptr;
  // Builds the objects without the animation component. That comes after the tween has been made,
  // so the animation module is the later of the two.
  loadAndStep(engine, [&](Scene& s) {
    r.rig = &s.createObject("Rig");
    r.arm = &s.createObject("Arm", r.rig);
    token = &s.createObject("Token");
  });
  bool sawInput = false;
  // The input module is first created here, inside the tween module's own turn, with the animation
  // module still to come. The flag becomes true only if the callback ran and the pointer is up, so
  // it also proves that the tween finished.
  tl::tween::move(*token, {1, 1, 1}, 0.05f).onComplete([&] { sawInput = !tl::Input::of(engine).pointerHeld(); });
  r.animate();  // a module made after the tweens
  ASSERT_NE(engine.module<tl::AnimationModule>(), nullptr);
  engine.run(10);
  EXPECT_TRUE(sawInput);
  ASSERT_NE(engine.module<tl::Input>(), nullptr);
}

TEST(ModuleLoops, AnimationPosesAfterTweensWhicheverWasMadeFirst) {
  Engine engine;
  PosedRig r;
  loadAndStep(engine, [&](Scene& s) { r.build(s); });
  ASSERT_EQ(engine.module<tl::TweenManager>(), nullptr) << "the animation module came first";
  // The tween and the clip both write the arm's position in the same frames, the tween pulling y
  // towards 9 and the clip holding it at 5. Whichever runs last decides what is seen, so a y of 5
  // means the animation ran after the tween.
  tl::tween::move(*r.arm, {9, 9, 9}, 1.0f);
  for (int i = 0; i < 10; ++i) {
    engine.step(kFrame);
    EXPECT_NEAR(r.arm->localPosition().y, 5.0f, 1e-5f) << "frame " << i << ": the pose is written last";
  }
}

TEST(ModuleLoops, ModulesTakeTheirTurnInFrameOrderNotCreationOrder) {
  struct Recorder : tl::EngineModule {
    Recorder(tl::ModuleOrder order, std::string name, std::vector<std::string>* log)
        : order_(order), name_(std::move(name)), log_(log) {}
    tl::ModuleOrder order() const override { return order_; }
    void lateFrame(float) override { log_->push_back(name_); }
    tl::ModuleOrder order_;
    std::string name_;
    std::vector<std::string>* log_;
  };
  Engine engine;
  std::vector<std::string> log;
  // The scene is loaded before the recorders are added, so the log holds the calls of a single
  // frame.
  loadAndStep(engine, [](Scene&) {});
  // Added in mixed order on purpose. The two with the same order value must keep the order in
  // which they were added, so the sort has to be stable. The first entry is spelled out as a pair
  // to give the rest of the list its type.
  for (auto [order, name] : {std::pair{tl::ModuleOrder::Other, "other"}, {tl::ModuleOrder::Animation, "animation"},
                             {tl::ModuleOrder::Agents, "agents"}, {tl::ModuleOrder::Tweens, "tweens"},
                             {tl::ModuleOrder::Animation, "animation 2"}})
    engine.addModule(std::make_unique<Recorder>(order, name, &log));
  engine.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"tweens", "agents", "animation", "animation 2", "other"}));
}

TEST(AnimationTime, TimeScaleZeroHoldsTheStateAndItsTransitions) {
  Engine engine;
  PosedRig r;
  loadAndStep(engine, [&](Scene& s) { r.build(s); });
  // Brings the clip away from its start, so a time that was reset instead of held would show in
  // the comparison.
  engine.run(30);
  const float before = r.animator->normalizedTime();
  engine.time().setTimeScale(0);
  // The parameter changes while time stands still. It has to be remembered, because nothing sets
  // it again before the transition is expected.
  r.animator->setBool("Go", true);
  engine.run(30);
  EXPECT_EQ(r.animator->currentStateName(), "Idle") << "no transition while game time stands";
  EXPECT_FLOAT_EQ(r.animator->normalizedTime(), before);
  EXPECT_NEAR(r.arm->localPosition().y, 5.0f, 1e-5f);
  engine.time().setTimeScale(1);
  // One frame is enough for the change of state and for the new pose: the arm is at 7 at once,
  // with no blend from 5 in between.
  engine.step(kFrame);
  EXPECT_EQ(r.animator->currentStateName(), "Moved");
  EXPECT_NEAR(r.arm->localPosition().y, 7.0f, 1e-5f);
}

// Records the frame and time its hooks see, and starts a one-frame wait and a delayed call from
// its creation hook.
class LoadTimer : public tl::Component {
 public:
  // -1 stands for a hook or callback that hasn't run yet; real frame numbers and times are not
  // negative.
  int64_t createFrame = -1, startFrame = -1, resumedFrame = -1, calledFrame = -1;
  double createTime = -1;

 protected:
  void onCreate() override {
    createFrame = engine().time().frameCount();
    createTime = engine().time().time();
    startRoutine(waitAFrame(), "waitAFrame");
    // The wait and the delayed call both start in the creation hook, so they show from which frame
    // the engine counts work begun during a load.
    invoke("call", 0.1f, [this] { calledFrame = engine().time().frameCount(); });
  }
  void onStart() override { startFrame = engine().time().frameCount(); }

 private:
  tl::Routine waitAFrame() {
    co_await tl::nextFrame();
    resumedFrame = engine().time().frameCount();
  }
};

TEST(SceneLoadTiming, HooksOfALoadBelongToTheFrameThatLoadsIt) {
  Engine engine;
  loadAndStep(engine, [](Scene& s) { s.createObject("Old"); });
  // Lets some frames pass first, so a frame number or time left over from before the load differs
  // clearly from the right one.
  engine.run(5);
  LoadTimer* timer = nullptr;
  engine.loadScene(tl::SceneEntry{"New", [&](Scene& s) { timer = &s.createObject("Timer").addComponent<LoadTimer>(); }});
  engine.step(kFrame);
  // Read after the step, so this is the number of the frame that carried out the load. The request
  // itself was made before that frame began.
  const int64_t loadFrame = engine.time().frameCount();
  EXPECT_EQ(timer->createFrame, loadFrame);
  EXPECT_EQ(timer->startFrame, loadFrame);
  EXPECT_DOUBLE_EQ(timer->createTime, engine.time().time());
  EXPECT_EQ(timer->resumedFrame, -1) << "a one-frame wait issued at the load resumes next frame";
  engine.step(kFrame);
  EXPECT_EQ(timer->resumedFrame, loadFrame + 1);
  // Ten more frames reach past the delay: the call is due at the sixth frame after the load, and
  // one frame has already passed.
  engine.run(10);
  EXPECT_EQ(timer->calledFrame, loadFrame + 6) << "0.1 s counted from the load frame";
}

TEST(HeadlessClock, FollowsUnscaledGameTime) {
  Engine engine;
  ASSERT_NE(engine.manualClock(), nullptr);
  const int64_t start = engine.clock().nowTicks();
  loadAndStep(engine, [](Scene&) {});
  // Game time stops while unscaled time runs on, so the checks below show which of the two the
  // clock follows.
  engine.time().setTimeScale(0);
  engine.step(1.0f);  // a long stall is clamped like the frame time
  engine.step(kFrame);
  const double elapsed = tl::ticksToSeconds(engine.clock().nowTicks() - start);
  EXPECT_NEAR(elapsed, engine.time().unscaledTime(), 1e-6);
  // Three steps make up the sum: the frame of the load, the one-second stall cut down to the frame
  // limit, and one normal frame.
  EXPECT_NEAR(elapsed, kFrame + tl::Time::kMaxFrameTime + kFrame, 1e-6);
}

TEST(SceneBuildFailure, IsLoggedNamingTheSceneAndTheCurrentSceneGoesOn) {
  for (bool fromBuildList : {false, true}) {
    SCOPED_TRACE(fromBuildList ? "build list" : "scene entry");
    Engine engine;
    Probe* probe = nullptr;
    // Throws after an object has been created, so there is a half-built scene to discard, not just
    // an empty one.
    auto broken = [](Scene& s) {
      s.createObject("Half");
      throw std::runtime_error("bad field 'speed'");
    };
    // Both ways of loading, by index and by entry, use the same failing build function, so they
    // must give the same log and the same outcome.
    engine.setBuildList({{"Running", [&](Scene& s) { probe = &s.createObject("P").addComponent<Probe>(nullptr, "p"); }},
                         {"Broken", broken}});
    engine.loadScene(0);
    engine.step(kFrame);
    ASSERT_NE(probe, nullptr);
    tl::log::startCapture();
    if (fromBuildList) engine.loadScene(1);
    else engine.loadScene(tl::SceneEntry{"Broken", broken});
    // The failure happens inside a frame, so the exception has to be caught by the loop; the
    // caller sees it in the log only.
    EXPECT_NO_THROW(engine.run(3));
    tl::log::stopCapture();
    EXPECT_TRUE(tl::log::capturedContains("Scene 'Broken'"));
    EXPECT_TRUE(tl::log::capturedContains("bad field 'speed'"));
    EXPECT_EQ(engine.scene().name(), "Running");
    // One frame from the load of the running scene and three from the run, so the frame in which
    // the broken load was tried counts as well. The probe also keeps its earlier count, which a
    // reload of the scene would have lost.
    EXPECT_EQ(probe->frames, 4) << "the running scene kept its frames";
  }
}

}  // namespace
