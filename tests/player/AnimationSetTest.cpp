// Each fighter plays its own animation set, chosen by its type and (army units) by the weapon it
// is first shown with; and the bone rebinding of a character mesh to another skeleton.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "platform/animation/SkinnedMesh.h"
#include "player/AnimatorOverrider.h"
#include "player/AnimationTypeSetter.h"
#include "player/CopyBones.h"

namespace army_test {
namespace {

// Loads one instance of each named template into a scene of its own and lets tests look the
// instances up by that name. The names have to differ, since an instance is named after its
// template and the lookup goes by name alone.
struct Fighters {
  tl::Engine engine;
  tl::Scene* scene = nullptr;

  // Instances stand in a row, 4 apart, from x = -20: the first at -20, the ninth at 12.
  explicit Fighters(const std::vector<std::string>& templates) {
    game::setUpEngine(engine, kContent);
    json objects = json::array();
    objects.push_back({{"name", "Ground"}, {"components", {{{"type", "NavSurface"}, {"fields", {{"size", {80, 0, 80}}}}}}}});
    for (size_t i = 0; i < templates.size(); ++i)
      objects.push_back(instance("templates/" + templates[i] + ".json", templates[i], Vec3(-20.0f + 4.0f * i, 0, 0)));
    auto doc = tl::data::library(kContent).parseScene("scenes/Fighters.json", {{"name", "Fighters"}, {"objects", objects}});
    // The lambda holds its own copy of the parsed document, so the scene can still be built from
    // it after this constructor's local is gone.
    engine.loadScene(tl::SceneEntry{"Fighters", [doc](tl::Scene& s) { tl::data::buildScene(doc, s); }});
    // The frames come before the scene pointer is taken, as the tests elsewhere also step between
    // loadScene and scene(). They also give the components time to hand each animator its set and
    // speed, which the tests read straight away.
    engine.run(3);
    scene = &engine.scene();
  }
  // Neither lookup is checked: the name must be one given to the constructor, and its root object
  // must carry an AnimationController.
  tl::AnimationController& animator(const std::string& name) const {
    return *scene->findObject(name)->getComponent<tl::AnimationController>();
  }
  // An animator without a set yields "none", so the substring checks fail with a readable message
  // instead of a null dereference.
  static std::string set(const tl::AnimationController& a) { return a.animations ? a.animations->source : "none"; }
};

TEST(AnimationSets, EachFighterTypePlaysItsOwnSetAtItsSpeed) {
  struct Case {
    const char* fighter;
    const char* set;
    float speed;
  };
  const std::vector<Case> cases = {
      {"EnemyBandit", "pistol", 1.15f},     {"EnemyBandit_Placed", "pistol", 1.15f}, {"EnemyScout", "pistol", 1.15f},
      {"PlayerBandit_Head", "pistol", 1.0f}, {"PlayerBandit_OnBase", "pistol", 1.0f}, {"Guard_Soldier", "rifle", 1.0f},
      {"Guard_MG", "heavy", 1.0f},          {"ArmyUnit_T0", "pistol", 1.0f},          {"ArmyUnit_T3", "pistol", 1.0f},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(c.fighter);
  Fighters f(names);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fighter);
    const tl::AnimationController& a = f.animator(c.fighter);
    // The search is for a part of the source path, so a longer path in front does not matter. The
    // folder and the ending on either side of the name make it match the whole file name.
    EXPECT_NE(Fighters::set(a).find(std::string("animation/") + c.set + ".clips.json"), std::string::npos) << Fighters::set(a);
    EXPECT_FLOAT_EQ(a.getFloat("animSpeed"), c.speed);
    for (const char* clip : {"Idle", "Run", "Attack", "Death"}) EXPECT_NE(a.animations->find(clip), nullptr) << clip;
  }
}

TEST(AnimationSets, AnArmyUnitTakesTheSetOfTheWeaponItIsShownWithAndKeepsItsState) {
  Fighters f({"ArmyUnit_T1"});
  tl::GameObject& unit = *f.scene->findObject("ArmyUnit_T1");
  tl::AnimationController& a = f.animator("ArmyUnit_T1");
  // Death is entered before any weapon changes: a swap that restarted the graph would leave this
  // state, and the check in the loop would show it.
  a.setTrigger("IsDead");
  f.engine.run(2);
  ASSERT_EQ(a.currentStateName(), "Death");
  const char* weapons[] = {"Weapon_1", "Weapon_2"};
  const char* sets[] = {"rifle", "heavy"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(weapons[i]);
    tl::GameObject* socket = unit.findChild("HandSocket");
    // Exactly one weapon of the socket is active at a time, which is what the choice of set
    // depends on. The frames after it let the unit notice the change.
    for (tl::GameObject* w : socket->children()) w->setActive(w->name() == weapons[i]);
    f.engine.run(2);
    EXPECT_NE(Fighters::set(a).find(std::string(sets[i]) + ".clips.json"), std::string::npos) << Fighters::set(a);
    EXPECT_EQ(a.currentStateName(), "Death") << "the graph and its state stay";
  }
}

TEST(AnimationSets, TheSpeedIsKeptInsideItsRangeAndAnOverriderWithoutSetOnlySetsTheSpeed) {
  // The setter is used here without an object or a scene, as the range is applied in the property
  // itself: 7 comes back as kMaxSpeed and -1 as kMinSpeed.
  player::AnimationTypeSetter setter;
  setter.setAnimSpeedControl(7);
  EXPECT_FLOAT_EQ(setter.AnimSpeedControl(), player::AnimationTypeSetter::kMaxSpeed);
  setter.setAnimSpeedControl(-1);
  EXPECT_FLOAT_EQ(setter.AnimSpeedControl(), player::AnimationTypeSetter::kMinSpeed);

  Fighters f({"Guard_Soldier"});
  tl::AnimationController& a = f.animator("Guard_Soldier");
  const auto before = a.animations;
  // A null set means "keep the current one": the pointer compared below must be the same, while
  // the speed still reaches the animator's parameter.
  a.getComponent<player::AnimatorOverrider>()->SetAnimations(nullptr, 0.8f);
  EXPECT_EQ(a.animations, before);
  EXPECT_FLOAT_EQ(a.getFloat("animSpeed"), 0.8f);
}

TEST(CopyBones, RebindsBonesByNameInOrderAndReportsTheUnmatchedOnes) {
  tl::Engine engine;
  engine.loadScene(tl::SceneEntry{"Bones", [](tl::Scene&) {}});
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  tl::GameObject& skeleton = scene.createObject("Skeleton");
  auto bone = [&](const std::string& name, tl::GameObject& parent) -> tl::GameObject& {
    tl::GameObject& b = scene.createObject(name);
    b.setParent(&parent);
    return b;
  };
  tl::GameObject& hips = bone("Hips", skeleton);
  tl::GameObject& spine = bone("Spine", hips);
  tl::GameObject& head = bone("Head", spine);
  // A second bone named Spine, deeper in the skeleton and later in the target's list (index 3
  // against 1), makes the name ambiguous on purpose.
  tl::GameObject& secondSpine = bone("Spine", head);
  auto& target = scene.createObject("TargetMesh").addComponent<tl::SkinnedMesh>();
  target.rootBone = &hips;
  target.bones = {&hips, &spine, &head, &secondSpine};

  tl::GameObject& oldRig = scene.createObject("OldRig");
  tl::GameObject& mesh = scene.createObject("Mesh");
  auto& own = mesh.addComponent<tl::SkinnedMesh>();
  own.rootBone = &oldRig;
  // Head and Spine have partners in the target, Tail and Wing have none. Walking this list gives
  // {head, first spine} and leaves {Tail, Wing}, both in this order and not in the target's, where
  // Spine precedes Head.
  own.bones = {&bone("Head", oldRig), &bone("Tail", oldRig), &bone("Spine", oldRig), &bone("Wing", oldRig)};
  auto& copy = mesh.addComponent<player::CopyBones>();
  copy._targetSkinnedMesh = &target;
  copy.Test();

  ASSERT_EQ(own.bones.size(), 2u);
  EXPECT_EQ(own.bones[0].tryGet(), &head) << "in the mesh's own order";
  EXPECT_EQ(own.bones[1].tryGet(), &spine) << "the first bone of that name";
  EXPECT_EQ(own.rootBone.tryGet(), &hips);
  EXPECT_EQ(copy.Unmatched(), (std::vector<std::string>{"Tail", "Wing"}));

  copy._bones = {&spine};  // a given bone list wins over the target mesh's own
  // With just Spine on offer, Head finds no partner and drops out. The report must then hold Head
  // alone, which shows that each call starts its list afresh rather than adding to Tail and Wing.
  own.bones = {&head, &spine};
  copy.Test();
  ASSERT_EQ(own.bones.size(), 1u);
  EXPECT_EQ(own.bones[0].tryGet(), &spine);
  EXPECT_EQ(copy.Unmatched(), std::vector<std::string>{"Head"});
}

}  // namespace
}  // namespace army_test
