/*
 * Checks how objects and components are found: by type across the scene, up and down from one
 * object, and by tag, name or path. SetUp builds the same small hierarchy afresh for each test,
 * with one disabled component and one inactive object, so the results show which of the two a
 * search skips. Health and its subclass EnemyHealth show that asking for a base type also finds
 * derived ones. Crate does the same for Hittable, an interface that is not itself a component.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace testing_support;
using tl::GameObject;
using tl::Scene;

namespace {

struct Health : tl::Component {};
struct EnemyHealth : Health {};
struct Hittable {
  virtual ~Hittable() = default;
  int hits = 0;
};
// The interface sits second, so its address differs from the component's.
struct Crate : tl::Component, Hittable {};

// Root1 (Health, disabled)
//   Child1 (EnemyHealth)
//   Child2 inactive (Health)
// Root2 (EnemyHealth, tag Enemy)
struct SearchFixture : ::testing::Test {
  tl::Engine engine;
  GameObject *root1 = nullptr, *child1 = nullptr, *child2 = nullptr, *root2 = nullptr;
  void SetUp() override {
    loadAndStep(engine, [&](Scene& s) {
      root1 = &s.createObject("Root1");
      root1->addComponent<Health>().setEnabled(false);
      child1 = &s.createObject("Child1", root1);
      child1->addComponent<EnemyHealth>();
      child2 = &s.createObject("Child2", root1);
      child2->addComponent<Health>();
      child2->setTag("Enemy");
      child2->setActive(false);
      root2 = &s.createObject("Root2");
      root2->addComponent<EnemyHealth>();
      root2->setTag("Enemy");
    });
  }
};

TEST_F(SearchFixture, TypeSearchesSeeActiveObjectsInHierarchyOrderEnabledOrNot) {
  Scene& s = engine.scene();
  EXPECT_EQ(&s.findObjectOfType<Health>()->gameObject(), root1) << "disabled components count";
  EXPECT_EQ(&s.findObjectOfType<EnemyHealth>()->gameObject(), child1);
  auto all = s.findObjectsOfType<Health>();
  // Child2 also carries a Health but is inactive, so three of the four are found.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[0]->gameObject(), root1);
  EXPECT_EQ(&all[1]->gameObject(), child1);
  EXPECT_EQ(&all[2]->gameObject(), root2);
}

TEST_F(SearchFixture, DescendantSearchesWithAndWithoutInactive) {
  // The starting object counts too: Root1 and Child1 make two, and the inactive Child2 is the
  // third.
  EXPECT_EQ(root1->getComponentsInChildren<Health>().size(), 2u);
  EXPECT_EQ(root1->getComponentsInChildren<Health>(true).size(), 3u);
  EXPECT_EQ(root1->getComponentInChildren<EnemyHealth>(), child1->getComponent<EnemyHealth>());
  // Child2 is itself the inactive object, so even its own component is passed over unless inactive
  // ones are asked for.
  EXPECT_EQ(child2->getComponentInChildren<Health>(), nullptr);
  EXPECT_NE(child2->getComponentInChildren<Health>(true), nullptr);
  // The search upwards starts at the object itself, so Child1's own EnemyHealth wins over the
  // Health on Root1.
  EXPECT_EQ(child1->getComponentInParent<Health>(), child1->getComponent<Health>());
}

// Answers are remembered per object and type; each addition may change them.
TEST_F(SearchFixture, ComponentLookupsFollowAdditionsAndKeepTheFirstInOrder) {
  GameObject& o = engine.scene().createObject("Box");
  // These misses come first on purpose: a remembered "none" has to give way once a matching
  // component is added.
  EXPECT_EQ(o.getComponent<Health>(), nullptr);
  EXPECT_EQ(o.getComponent<Hittable>(), nullptr);
  EXPECT_TRUE(o.getComponents<Health>().empty());
  Crate& crate = o.addComponent<Crate>();
  Hittable* hittable = o.getComponent<Hittable>();
  ASSERT_EQ(hittable, static_cast<Hittable*>(&crate));
  hittable->hits = 3;
  EXPECT_EQ(crate.hits, 3);
  EXPECT_EQ(o.getComponent<const Crate>(), &crate);
  EXPECT_EQ(o.getComponent<Health>(), nullptr) << "an unrelated addition";
  auto& enemy = o.addComponent<EnemyHealth>();
  EXPECT_EQ(o.getComponent<Health>(), &enemy) << "found once added after a miss";
  auto& plain = o.addComponent<Health>();
  EXPECT_EQ(o.getComponent<Health>(), &enemy) << "still the first in order";
  EXPECT_EQ(o.getComponents<Health>(), (std::vector<Health*>{&enemy, &plain}));
  EXPECT_EQ(o.getComponent<Crate>(), &crate);
  EXPECT_EQ(child1->getComponent<Health>(), child1->getComponent<EnemyHealth>()) << "per object";
}

TEST_F(SearchFixture, TagsRootsAndNames) {
  Scene& s = engine.scene();
  EXPECT_EQ(s.findWithTag("Enemy"), root2) << "the inactive tagged child is skipped";
  child2->setActive(true);
  // Child2 now comes before Root2 in hierarchy order, so it becomes the first match.
  EXPECT_EQ(s.findWithTag("Enemy"), child2);
  ASSERT_EQ(s.roots().size(), 2u);
  EXPECT_EQ(s.roots()[0], root1);
  EXPECT_EQ(s.findObject("Root1/Child1"), child1);
  EXPECT_EQ(s.findObject("Missing"), nullptr);
}

}  // namespace
