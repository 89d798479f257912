// End-of-life hooks that change the hierarchy: what is freed is what the dying subtree is after
// its hooks ran, and everything made during a teardown gets its whole lifecycle.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/scene/Scene.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Scene;

namespace {

// Runs given code in its disable or destruction hook.
class EndHook : public tl::Component {
 public:
  // Either may stay empty, which is why the hooks test them first: calling an empty std::function
  // throws. They are set once addComponent has returned, in time for the end of the object's life.
  std::function<void()> onDisableFn, onDestroyFn;

 protected:
  void onDisable() override {
    if (onDisableFn) onDisableFn();
  }
  void onDestroy() override {
    if (onDestroyFn) onDestroyFn();
  }
};

// Every object of the scene still reads as a whole: its path walks live parents.
std::vector<std::string> paths(const Scene& s) {
  std::vector<std::string> out;
  for (GameObject* o : s.allObjects()) out.push_back(o->path());
  return out;
}

TEST(DestroyHooks, AVehicleDroppingItsRiderInItsDisableHookLeavesTheRiderLiving) {
  HookLog log;
  Engine engine;
  GameObject *car = nullptr, *rider = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    car = &s.createObject("Car");
    rider = &s.createObject("Rider", car);
    rider->addComponent<Probe>(&log, "rider").recordFrames = false;
    // Moves the rider out to the root while the car above it is already being torn down. A list of
    // objects to free that was fixed before the hooks ran would still contain the rider.
    car->addComponent<EndHook>().onDisableFn = [&] { rider->setParent(nullptr); };
  });
  // Taken before the destruction, because a raw pointer can't tell whether its object was freed.
  // The assertion on it stops the test before rider is used again.
  tl::Ref<GameObject> riderRef(rider);
  engine.scene().destroy(*car);
  engine.step(kFrame);
  ASSERT_TRUE(riderRef) << "the dropped rider is not freed";
  EXPECT_EQ(rider->parent(), nullptr);
  const auto& roots = engine.scene().roots();
  // Counting, not just searching, also catches a rider entered twice among the roots.
  EXPECT_EQ(std::count(roots.begin(), roots.end(), rider), 1) << "a root of the scene";
  EXPECT_EQ(log.count("rider:disable"), 0);
  EXPECT_EQ(log.count("rider:destroy"), 0);
  // The baseline is taken after the frame that destroyed the car, so the three frames that follow
  // prove the rider is still updated.
  int frames = rider->getComponent<Probe>()->frames;
  engine.run(3);
  EXPECT_EQ(rider->getComponent<Probe>()->frames, frames + 3) << "and goes on living";
  EXPECT_EQ(paths(engine.scene()), (std::vector<std::string>{"Rider"}));
}

TEST(DestroyHooks, AChildLeftBehindByADestructionHookDiesWithItsParentAndGetsItsHooks) {
  HookLog log;
  Engine engine;
  GameObject* barrel = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    barrel = &s.createObject("Barrel");
    s.createObject("Ground");
    // The smoke is attached to an object whose own destruction hook is running, too late for any
    // pass that has already gone over the children.
    barrel->addComponent<EndHook>().onDestroyFn = [&] {
      GameObject& smoke = barrel->scene().createObject("Smoke", barrel);
      smoke.addComponent<Probe>(&log, "smoke");
    };
  });
  engine.scene().destroy(*barrel);
  engine.step(kFrame);
  // The exact list shows that the smoke never gets a frame of its own, yet every creation hook is
  // matched by its ending hook.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"smoke:create", "smoke:enable", "smoke:disable", "smoke:destroy"}));
  EXPECT_EQ(paths(engine.scene()), (std::vector<std::string>{"Ground"}));
  // More frames run after the teardown, so a list that still pointed at the freed objects would be
  // walked here.
  engine.run(2);
}

TEST(DestroyHooks, ADestructionHookMayDestroyAChildThatDiesWithItAnyway) {
  HookLog log;
  Engine engine;
  GameObject* truck = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    truck = &s.createObject("Truck");
    GameObject& wheel = s.createObject("Wheel", truck);
    wheel.addComponent<Probe>(&log, "wheel").recordFrames = false;
    // The capture refers to the wheel object itself, not to the local name, so it stays valid
    // after the build function returns. The wheel is already due to die with the truck; the second
    // request must not run its destruction hook twice or free it twice.
    truck->addComponent<EndHook>().onDestroyFn = [&wheel] { wheel.scene().destroy(wheel); };
  });
  engine.scene().destroy(*truck);
  engine.step(kFrame);
  EXPECT_EQ(log.count("wheel:destroy"), 1);
  EXPECT_TRUE(paths(engine.scene()).empty());
  engine.run(2);
}

TEST(SceneTeardown, AComponentMadeDuringTheTeardownGetsItsDisableAndDestructionHooksFirst) {
  HookLog log;
  Engine engine;
  loadAndStep(engine, [&](Scene& s) {
    GameObject& base = s.createObject("Base");
    // Adds a component to an object that is itself being disabled, so the newcomer misses the
    // disable pass unless the teardown looks again.
    base.addComponent<EndHook>().onDisableFn = [&base, &log] {
      base.addComponent<Probe>(&log, "late").recordFrames = false;
    };
    // Makes a whole new root object while the scene is being destroyed, after objects have already
    // been through their disable hooks.
    s.createObject("Other").addComponent<EndHook>().onDestroyFn = [&s, &log] {
      s.createObject("Debris").addComponent<Probe>(&log, "debris").recordFrames = false;
    };
  }, "Old");
  engine.loadScene(tl::SceneEntry{"New", [&](Scene& s) { s.createObject("N").addComponent<Probe>(&log, "new"); }});
  engine.step(kFrame);
  for (const char* who : {"late", "debris"}) {
    SCOPED_TRACE(who);
    const std::string id = who;
    for (const char* hook : {":create", ":enable", ":disable", ":destroy"}) EXPECT_EQ(log.count(id + hook), 1) << hook;
    EXPECT_LT(log.indexOf(id + ":disable"), log.indexOf(id + ":destroy"));
    // Without this order, objects of the old and the new scene would be alive at the same time,
    // and the late ones could act on the new scene.
    EXPECT_LT(log.indexOf(id + ":destroy"), log.indexOf("new:create")) << "all of the old scene ends first";
  }
}

}  // namespace
