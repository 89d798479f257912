// World transforms and activity in the hierarchy are kept between reads; every change of a local
// transform, a parent or an active flag must reach everything below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TestSupport.h"
#include "platform/core/MathUtil.h"

using namespace testing_support;
using tl::GameObject;
using tl::Quat;
using tl::Vec3;

namespace {

// The world pose as the definition has it, walking the parents every time.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};
// Works from the root down by recursion: the local position is scaled by the parent, turned by it,
// then added to its position. With an unturned parent at (10, 0, 5) and scale 2, a child at local
// (1, 0, 2) lands at (12, 0, 9). Scales multiply per axis. Nothing is stored, so the result cannot
// be stale.
Pose referencePose(const GameObject& o) {
  if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
  const Pose p = referencePose(*o.parent());
  return {p.position + p.rotation * (p.scale * o.localPosition()), glm::normalize(p.rotation * o.localRotation()),
          p.scale * o.localScale()};
}
// One cleared flag anywhere from the object up to its root makes the whole answer false.
bool referenceActive(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

void expectMatchesReference(const GameObject& o, const std::string& when) {
  const Pose want = referencePose(o);
  const float eps = 1e-3f;
  EXPECT_LT(glm::length(o.position() - want.position), eps) << o.path() << " " << when;
  const Quat q = o.rotation();
  // A quaternion and its negative are the same rotation, so the distance to both signs is taken
  // and the smaller one counts. Comparing one sign only could fail on equal rotations.
  const float turn = std::min(glm::length(glm::vec4(q.x - want.rotation.x, q.y - want.rotation.y, q.z - want.rotation.z, q.w - want.rotation.w)),
                              glm::length(glm::vec4(q.x + want.rotation.x, q.y + want.rotation.y, q.z + want.rotation.z, q.w + want.rotation.w)));
  EXPECT_LT(turn, eps) << o.path() << " " << when;
  EXPECT_LT(glm::length(o.lossyScale() - want.scale), eps) << o.path() << " " << when;
  EXPECT_EQ(o.activeInHierarchy(), referenceActive(o)) << o.path() << " " << when;
}

// A chain Root/A/B/C with turns and scales, every world pose read once (so all are kept).
struct Chain {
  GameObject *root, *a, *b, *c;
  void readAll() const {
    // Only the act of reading matters here, so the values are dropped.
    for (GameObject* o : {root, a, b, c}) (void)o->position(), (void)o->rotation(), (void)o->activeInHierarchy();
  }
};
// The turns and scales add up down the chain: relative to Root, C is turned by 90 degrees and
// scaled by 8 along x. A missed update on one level therefore shows clearly further down.
Chain buildChain(tl::Scene& s) {
  Chain ch;
  ch.root = &s.createObject("Root");
  ch.a = &s.createObject("A", ch.root);
  ch.b = &s.createObject("B", ch.a);
  ch.c = &s.createObject("C", ch.b);
  for (GameObject* o : {ch.a, ch.b, ch.c}) {
    o->setLocalPosition({1, 0, 2});
    o->setLocalEuler({0, 30, 0});
    o->setLocalScale({2, 1, 1});
  }
  return ch;
}

TEST(TransformCache, ChangesAboveReachEveryKeptDescendant) {
  tl::Engine engine;
  Chain ch{};
  GameObject* other = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    ch = buildChain(s);
    other = &s.createObject("Other");
    other->setLocalPosition({50, 0, 0});
    other->setLocalEuler({0, 90, 0});
  });
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The order matters, since each change builds on the ones before. "new parent moved" tests
  // something only because A was put under Other just before, and by the time A is made a root, B
  // already hangs directly under Root.
  const Case cases[] = {
      {"root moved", [&] { ch.root->setPosition({5, 1, -3}); }},
      {"root turned", [&] { ch.root->setEuler({0, 75, 0}); }},
      {"root scaled", [&] { ch.root->setLocalScale({1, 3, 0.5f}); }},
      {"middle rotated in world space", [&] { ch.a->rotate({0, 40, 0}, true); }},
      {"middle looks at a point", [&] { ch.b->lookAt({9, 0, 9}); }},
      {"middle re-parented keeping the world pose", [&] { ch.a->setParent(other, true); }},
      {"new parent moved", [&] { other->setPosition({-20, 0, 4}); }},
      {"middle re-parented keeping the local pose", [&] { ch.b->setParent(ch.root, false); }},
      {"middle made a root", [&] { ch.a->setParent(nullptr, false); }},
      {"middle back under the root", [&] { ch.a->setParent(ch.root, true); }},
  };
  for (const Case& c : cases) {
    // Reading before each change gives the objects kept values that the change must then
    // invalidate. Without it a missed update could go unnoticed.
    ch.readAll();
    (void)other->position();
    c.change();
    for (GameObject* o : {ch.root, ch.a, ch.b, ch.c, other}) expectMatchesReference(*o, c.what);
  }
}

TEST(TransformCache, ReparentingKeepsTheWorldPoseOfAKeptSubtree) {
  tl::Engine engine;
  Chain ch{};
  GameObject* car = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    ch = buildChain(s);
    car = &s.createObject("Car");
    car->setLocalPosition({10, 0, 5});
    car->setLocalEuler({0, 90, 0});
    car->setLocalScale(Vec3(2.0f));
  });
  ch.readAll();
  const Vec3 before = ch.c->position();
  // C's world pose follows from A's, so if A's local pose is rewritten to hold its place under the
  // turned and scaled car, C must not move either.
  ch.a->setParent(car, true);
  EXPECT_LT(glm::length(ch.c->position() - before), 1e-3f);
  // The car goes from (10, 0, 5) to the origin with its turn and scale unchanged, so C shifts by
  // the same offset, about 11.2 units, far above the limit of 1.
  car->setPosition({0, 0, 0});
  EXPECT_GT(glm::length(ch.c->position() - before), 1.0f) << "the rider moves with the car";
  expectMatchesReference(*ch.c, "after the car moved");
}

TEST(TransformCache, ActivityFollowsEveryFlagUpTheChainAndHooksSeeIt) {
  tl::Engine engine;
  HookLog log;
  Chain ch{};
  GameObject* shelf = nullptr;
  // Both start as the opposite of what is expected, so a hook that never runs fails the test.
  bool leafActiveInItsDisable = true, leafActiveInItsEnable = false;
  // The callbacks are set only after the component has been added, and calling an empty
  // std::function throws, hence the checks in both hooks.
  struct Watch : tl::Component {
    std::function<void()> enabled, disabled;
    void onEnable() override { if (enabled) enabled(); }
    void onDisable() override { if (disabled) disabled(); }
  };
  loadAndStep(engine, [&](tl::Scene& s) {
    ch = buildChain(s);
    shelf = &s.createObject("Shelf");
    shelf->setActive(false);
    auto& w = ch.c->addComponent<Watch>();
    w.disabled = [&] { leafActiveInItsDisable = ch.c->activeInHierarchy(); };
    w.enabled = [&] { leafActiveInItsEnable = ch.c->activeInHierarchy(); };
  });
  ch.readAll();
  ch.root->setActive(false);
  // Inside its own disable hook C must already read as inactive, so the kept activity has to be
  // updated before the hooks run.
  EXPECT_FALSE(leafActiveInItsDisable);
  expectMatchesReference(*ch.c, "root hidden");
  // B's own flag is cleared while Root hides it anyway. Showing Root again must not bring back
  // what B hides.
  ch.b->setActive(false);
  ch.root->setActive(true);
  EXPECT_FALSE(ch.c->activeInHierarchy()) << "B is still hidden";
  ch.b->setActive(true);
  EXPECT_TRUE(leafActiveInItsEnable);
  EXPECT_TRUE(ch.c->activeInHierarchy());

  ch.a->setParent(shelf);
  expectMatchesReference(*ch.c, "moved under a hidden parent");
  EXPECT_FALSE(ch.c->activeInHierarchy());
  shelf->setActive(true);
  expectMatchesReference(*ch.c, "hidden parent shown");
  EXPECT_TRUE(ch.c->activeInHierarchy());

  GameObject& late = engine.scene().createObject("Late", ch.b);
  EXPECT_TRUE(late.activeInHierarchy());
  // Late has just been read as active, so this also checks that a child added after the others is
  // reached by a change higher up.
  shelf->setActive(false);
  EXPECT_FALSE(late.activeInHierarchy());
  GameObject& later = engine.scene().createObject("Later", &late);
  EXPECT_FALSE(later.activeInHierarchy()) << "a child made under a hidden object is hidden";
}

// Random changes and reads on a small forest: whatever was kept, every answer is the definition's.
TEST(TransformCache, RandomChangesAlwaysReadAsTheDefinition) {
  tl::Engine engine;
  std::vector<GameObject*> objects;
  loadAndStep(engine, [&](tl::Scene& s) {
    // Gives four chains of three: O0, O3, O6 and O9 are roots, and each other object hangs under
    // the one before it.
    for (int i = 0; i < 12; ++i)
      objects.push_back(&s.createObject("O" + std::to_string(i), i > 0 && i % 3 ? objects[static_cast<size_t>(i - 1)] : nullptr));
  });
  // The fixed seed repeats the same sequence on each run with the same standard library, so a
  // failing step can be reproduced.
  std::mt19937 rng(7);
  auto pick = [&] { return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)]; };
  auto value = [&] { return std::uniform_real_distribution<float>(-3.0f, 3.0f)(rng); };
  for (int step = 0; step < 600; ++step) {
    GameObject* o = pick();
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
      case 0: o->setLocalPosition({value(), value(), value()}); break;
      case 1: o->setLocalEuler({value() * 30, value() * 60, value() * 30}); break;
      // The scales stay clear of zero, with x from 1 to 4 and z from 0.5 to 3.5. Turning a world
      // position back into a local one needs a division by the parent's scale.
      case 2: o->setLocalScale({1 + std::abs(value()), 1, 0.5f + std::abs(value())}); break;
      case 3: o->setPosition({value(), value(), value()}); break;
      // Each fifth step makes the object a root, and even steps keep the world pose. pick() may
      // also return the object itself or one of its descendants. No loop may come of that, because
      // the reference functions walk up until there is no parent.
      case 4: o->setParent(step % 5 ? pick() : nullptr, step % 2 == 0); break;
      case 5: o->setActive(!o->activeSelf()); break;
      default: (void)o->position(); break;
    }
    // Checking only on each seventh step lets several changes pile up with few reads in between,
    // so kept and outdated values mix.
    if (step % 7 == 0)
      for (GameObject* x : objects) expectMatchesReference(*x, "after step " + std::to_string(step));
    // Stops at the first mismatch, as later steps would mostly repeat the same failure.
    if (HasFailure()) return;
  }
}

}  // namespace
