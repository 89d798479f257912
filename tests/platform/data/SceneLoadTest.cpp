/*
 * Loads the Zoo scene through the same set-up call as the game and inspects the live objects that
 * come out. Most tests share loadZoo, which sets up the engine, loads scene 0 and steps one frame,
 * and then reach components by object path through zooOn. Where a test needs other content it
 * edits the files first, since the engine reads them during set-up. Between them the tests cover
 * field values, template instances with overrides, spawning, the sharing of settings assets and
 * the type registry.
 */
#include "DataFixture.h"
#include "TestSupport.h"
#include "platform/data/Registry.h"

namespace data_test {
namespace {

using testing_support::kFrame;

class SceneLoad : public DataFixture {
 protected:
  // Any replace call has to come before this one. The single step means that the tests look at a
  // scene that has already run a frame.
  void loadZoo(tl::Engine& engine) {
    game::setUpEngine(engine, dir());
    engine.loadScene(0);
    engine.step(kFrame);
  }
  // Gives null when the search finds no such object. The search passes over inactive objects, so a
  // hidden part has to be reached through a reference instead.
  static TestZoo* zooOn(tl::Engine& engine, const std::string& path) {
    tl::GameObject* o = engine.scene().findObject(path);
    return o ? o->getComponent<TestZoo>() : nullptr;
  }
};

TEST_F(SceneLoad, EveryFieldKindAndReferenceLoads) {
  tl::Engine engine;
  loadZoo(engine);
  TestZoo* z = zooOn(engine, "Zoo");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->i, 7);
  EXPECT_FLOAT_EQ(z->f, 2.5f);
  EXPECT_TRUE(z->b);
  EXPECT_EQ(z->s, "hello");
  EXPECT_EQ(z->mood, Mood::Angry);
  EXPECT_EQ(z->v2, tl::Vec2(1, 2));
  EXPECT_EQ(z->v3, tl::Vec3(1, 2, 3));
  EXPECT_EQ(z->v4, tl::Vec4(1, 2, 3, 4));
  EXPECT_EQ(z->color, (tl::Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(z->ints, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(z->points.size(), 2u);
  EXPECT_EQ(z->points[1], tl::Vec3(1, 1, 1));
  // Layers 3, 8 and 9 as bits: 8 + 256 + 512 = 776.
  EXPECT_EQ(z->mask.bits, (1u << 3) | (1u << 8) | (1u << 9));
  EXPECT_EQ(z->material.path, "materials/steel.mat");

  tl::GameObject* target = engine.scene().findObject("Target");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->layer(), 9);
  EXPECT_EQ(target->tag(), "Enemy");
  // The inactive child is found through the reference, not through the search.
  ASSERT_TRUE(z->object);
  EXPECT_EQ(z->object->path(), "Zoo/Child");
  EXPECT_FALSE(z->object->activeSelf());
  EXPECT_EQ(z->target.tryGet(), target->getComponent<TestTarget>());
  EXPECT_EQ(z->anyComponent.tryGet(), target->getComponent<TestTarget>());

  ASSERT_TRUE(z->click.call);
  // The button binding accounts for one hit and the event list for the other two, so a total of 3
  // shows that both reach the same target.
  z->click.invoke(z);
  z->events.invoke(z);
  EXPECT_EQ(target->getComponent<TestTarget>()->hits, 3);

  // Angles pass through a quaternion and come back slightly off, hence the tolerance; the scale is
  // stored as it is and can be compared exactly.
  EXPECT_NEAR(z->gameObject().localEuler().y, 90, 1e-3);
  EXPECT_EQ(z->gameObject().localScale(), tl::Vec3(2, 2, 2));
  EXPECT_FALSE(zooOn(engine, "Second")->enabled());
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.025f);
  EXPECT_FALSE(engine.layers().collides(8, 9));
}

TEST_F(SceneLoad, TemplateInstancesOwnTheirPartsAndTakeOverrides) {
  tl::Engine engine;
  loadZoo(engine);
  TestZoo* a = zooOn(engine, "TurretA");
  TestZoo* b = zooOn(engine, "TurretB");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->object->path(), "TurretA/Barrel");
  EXPECT_EQ(b->object->path(), "TurretB/Barrel");
  // References inside a template must point into the copy that holds them. If both copies shared
  // one Barrel, the hits below could not be 3 and 0.
  EXPECT_EQ(a->target.tryGet(), a->object->getComponent<TestTarget>());
  EXPECT_EQ(a->target->hits, 3);
  EXPECT_EQ(b->target->hits, 0);
  EXPECT_EQ(a->gameObject().localPosition(), tl::Vec3(5, 0, 0));
  // TurretB's entry in the scene gives only a template and a name, so the 45 degrees come from the
  // template's own root.
  EXPECT_NEAR(b->gameObject().localEuler().y, 45, 1e-3);
  // A scene reference to an instance lands on the instance's root.
  EXPECT_EQ(zooOn(engine, "Second")->object.tryGet(), &a->gameObject());
  // An override's reference names an object of the scene around the instance, but the
  // instance's own part wins over a scene object of the same id.
  TestZoo* c = zooOn(engine, "TurretC");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->target.tryGet(), engine.scene().findObject("Target")->getComponent<TestTarget>());
  ASSERT_TRUE(c->object);
  EXPECT_EQ(c->object->path(), "TurretC/Barrel");
}

TEST_F(SceneLoad, AnInstanceWithAnIdLendsItsPartsToTheSceneAsIdSlashPart) {
  // "turretA/barrel" is the barrel of that copy: not the scene's own "barrel", not another copy's.
  replace("scenes/Zoo.json", "\"object\": {\"ref\": \"turretA\"}", "\"object\": {\"ref\": \"turretA/barrel\"}");
  // A second copy gets an id as well, so that two instances offer a "barrel" and only the part
  // before the slash tells them apart.
  replace("scenes/Zoo.json", "{\"template\": \"templates/Turret.json\", \"name\": \"TurretB\"",
          "{\"template\": \"templates/Turret.json\", \"id\": \"turretB\", \"name\": \"TurretB\"");
  tl::Engine engine;
  loadZoo(engine);
  tl::GameObject* named = zooOn(engine, "Second")->object.tryGet();
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->path(), "TurretA/Barrel");
  EXPECT_EQ(named->getComponent<TestTarget>()->hits, 3) << "the copy with the override";
}

TEST_F(SceneLoad, AnOverrideHidesOrShowsAPartOfItsInstanceOnly) {
  replace("scenes/Zoo.json", "{\"template\": \"templates/Turret.json\", \"name\": \"TurretB\"}",
          "{\"template\": \"templates/Turret.json\", \"name\": \"TurretB\", \"overrides\": [{\"object\": \"Barrel\", "
          "\"active\": false}]}");
  tl::Engine engine;
  loadZoo(engine);
  // The search skips the hidden part while the instance's own reference still reaches it: hiding
  // switches the object off but does not remove it.
  EXPECT_EQ(engine.scene().findObject("TurretB/Barrel"), nullptr) << "hidden";
  EXPECT_FALSE(zooOn(engine, "TurretB")->object->activeSelf());
  EXPECT_TRUE(engine.scene().findObject("TurretA/Barrel")->activeSelf()) << "another copy keeps its part";
}

TEST_F(SceneLoad, SpawningFromATemplateRunsCreationInsideTheCall) {
  tl::Engine engine;
  loadZoo(engine);
  TestZoo* z = zooOn(engine, "Zoo");
  tl::GameObject& spawned = z->spawn.instantiate(engine.scene(), {0, 0, 7});
  // No step has run since the spawn, so a count of 1 proves that onCreate ran before instantiate
  // returned, and ran once.
  EXPECT_EQ(spawned.getComponentInChildren<TestTarget>()->created, 1);
  EXPECT_EQ(spawned.position(), tl::Vec3(0, 0, 7));
  // Plain instantiate drops the template's 45 degree turn; instantiateWithOwnRotation below keeps
  // it.
  EXPECT_NEAR(spawned.euler().y, 0, 1e-3);
  EXPECT_EQ(spawned.getComponent<TestZoo>()->object->parent(), &spawned);
  tl::GameObject& turned = z->spawn.instantiateWithOwnRotation(engine.scene(), {0, 0, 0});
  EXPECT_NEAR(turned.euler().y, 45, 1e-3);
  // The template names itself as its spawn: the copy can spawn again.
  tl::GameObject& again = spawned.getComponent<TestZoo>()->spawn.instantiate(engine.scene(), {1, 0, 0});
  EXPECT_NE(&again, &spawned);
  engine.step(kFrame);
}

TEST_F(SceneLoad, SettingsAssetsAreSharedByScenesAndEngines) {
  // Declared outside the block so that the asset outlives the first engine and can be compared
  // with what the second one gets.
  std::shared_ptr<TestTuning> first;
  {
    tl::Engine engine;
    loadZoo(engine);
    TestZoo* z = zooOn(engine, "Zoo");
    ASSERT_TRUE(z->tuning);
    EXPECT_FLOAT_EQ(z->tuning->speed, 4.5f);
    EXPECT_EQ(z->tuning->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(z->tuning.asset, zooOn(engine, "Second")->tuning.asset);
    z->tuning->speed = 9;  // changed at run time, kept across scene loads
    engine.loadScene(0);
    engine.step(kFrame);
    first = zooOn(engine, "Zoo")->tuning.asset;
    EXPECT_FLOAT_EQ(first->speed, 9);
  }
  tl::Engine next;
  loadZoo(next);
  // Compares pointers, not values: both engines must hold the very same object, including the
  // speed of 9 set at run time.
  EXPECT_EQ(zooOn(next, "Zoo")->tuning.asset, first);
  // Drops the cached libraries, so the next load reads the file again and gets 4.5 back.
  tl::data::resetLibraries();
  // The cast is unchecked, so it relies on this file holding a TestTuning.
  auto fresh = std::static_pointer_cast<TestTuning>(tl::data::library(dir()).loadSettings("settings/Tuning.json"));
  EXPECT_FLOAT_EQ(fresh->speed, 4.5f);
}

TEST_F(SceneLoad, EveryRegisteredTypeIsMadeByName) {
  auto all = tl::data::registry().all();
  ASSERT_FALSE(all.empty());
  bool sawBoot = false;  // the game's boot component is among them
  for (const tl::data::TypeInfo* t : all) {
    sawBoot = sawBoot || t->name == "FirstScene";
    if (t->isSettings) {
      EXPECT_NE(t->makeSettings(), nullptr) << t->name;
      continue;
    }
    auto made = tl::data::registry().create(t->name);
    ASSERT_NE(made, nullptr) << t->name;
    // Looks the type up from the object itself and expects the same TypeInfo, which ties the C++
    // class and its registered name together in both directions.
    EXPECT_EQ(tl::data::registry().findOf(*made), t);
    EXPECT_EQ(made->typeName(), t->name);
    // Every default passes its own field's check.
    tl::data::CheckContext ctx;
    // A check returns something that tests false when the value is acceptable. A default that
    // failed its own check would be a value no level file could write down.
    for (auto& f : t->fields) EXPECT_FALSE(f.check(f.defaultValue, ctx)) << t->name << "." << f.name;
  }
  EXPECT_TRUE(sawBoot);
  const tl::data::TypeInfo* target = tl::data::registry().find("TestTarget");
  ASSERT_EQ(target->injections.size(), 1u);
  EXPECT_EQ(target->signals.at(0).handler, "Hit");
}

}  // namespace
}  // namespace data_test
