/*
 * Applies damage directly to the health components of both sides and checks what follows: death,
 * removal, regeneration, revival and the health bar. Each test builds a small scene in code, then
 * steps a counted number of frames. At about 60 frames a second, the counts stop just before and
 * just after a deadline, so an effect that comes early fails as surely as one that comes late.
 * Objects expected to disappear are watched through a Ref taken while they still exist.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/render/Effects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "player/HealthBar.h"
#include "player/ResurrectionController.h"

namespace player_test {
namespace {

using testing_support::loadAndStep;
using tl::Vec3;

// A fighter of either side, animated or (as a vehicle) with an explosion instead.
template <class Health>
struct Fighter {
  tl::GameObject* object = nullptr;
  Health* health = nullptr;
  tl::ParticleEffect* explosion = nullptr;
  // Call inside a scene build. The animated flag selects the way of dying: with an animation
  // controller the death clip plays and ends in removal, without one the explosion plays and a
  // timer removes the object.
  void build(tl::Scene& s, int hp, bool animated, tl::GameObject* parent = nullptr) {
    object = &s.createObject("Fighter", parent);
    object->setLayer(kEnemyLayer);
    if (animated) animate(*object);
    health = &object->addComponent<Health>();
    health->healthPoints = hp;
    auto& boom = s.createObject("Explosion", object).addComponent<tl::ParticleEffect>();
    // With automatic start and looping off, the play count rises only when a death starts the
    // effect.
    boom.playOnAwake = false;
    boom.loop = false;
    explosion = &boom;
    health->explosion = &boom;
  }
};

// Instantiated for both health classes so that the two sides keep the same rules. From 35 points,
// 34 damage leaves 1 and the fighter lives, 35 leaves exactly 0 and kills, and 100 leaves -65 and
// kills.
template <class Health>
void expectZeroIsDeadAndASecondKillDoesNothingMore() {
  struct Case {
    int hp, damage;
    bool killed;
  };
  for (const Case c : {Case{35, 34, false}, Case{35, 35, true}, Case{35, 100, true}}) {
    SCOPED_TRACE(::testing::Message() << c.hp << " hit by " << c.damage);
    tl::Engine engine;
    Fighter<Health> f;
    loadAndStep(engine, [&](tl::Scene& s) { f.build(s, c.hp, false); });
    f.health->TakeDamage(c.damage);
    EXPECT_EQ(f.health->IsKilled(), c.killed);
    EXPECT_TRUE(f.health->IsDamageTaken());
    EXPECT_EQ(f.explosion->playCount(), c.killed ? 1 : 0);
    if (!c.killed) continue;
    EXPECT_EQ(f.object->layer(), 0) << "out of every sight query";
    f.health->TakeDamage(50);
    // Points are not clamped at zero: 35 - 100 - 50 gives -115. Only the consequences of death are
    // limited to one time.
    EXPECT_EQ(f.health->healthPoints, c.hp - c.damage - 50) << "later hits still count down";
    EXPECT_EQ(f.explosion->playCount(), 1) << "no second death";
    tl::Ref<tl::GameObject> object(f.object);
    // 89 frames fall just short of 1.5 seconds and the two that follow pass it.
    engine.run(89);
    EXPECT_TRUE(object.alive());
    engine.run(2);
    EXPECT_FALSE(object.alive()) << "a vehicle is removed 1.5 s after its death";
  }
}

TEST(Health, ZeroHitPointsIsDeadAndASecondKillingHitDoesNothingMore) {
  {
    SCOPED_TRACE("enemy");
    expectZeroIsDeadAndASecondKillDoesNothingMore<player::EnemyHealth>();
  }
  {
    SCOPED_TRACE("player side");
    expectZeroIsDeadAndASecondKillDoesNothingMore<player::PlayerHealth>();
  }
}

TEST(Health, AnAnimatedFighterPlaysItsDeathOnceThenGoes) {
  tl::Engine engine;
  Fighter<player::PlayerHealth> f;
  loadAndStep(engine, [&](tl::Scene& s) { f.build(s, 50, true); });
  tl::Ref<tl::GameObject> object(f.object);
  f.health->TakeDamage(60);
  engine.run(30);
  auto* animator = f.object->getComponent<tl::AnimationController>();
  ASSERT_TRUE(animator->isInState("Death"));
  // The progress of the clip after 30 frames. A restarted death would fall back near zero, so a
  // larger value one frame after the second hit shows that it simply played on.
  const float halfway = animator->normalizedTime();
  f.health->TakeDamage(60);
  engine.step(kFrame);
  EXPECT_GT(animator->normalizedTime(), halfway) << "a second killing hit does not restart the death";
  EXPECT_EQ(f.explosion->playCount(), 0) << "an animated fighter does not explode";
  engine.run(60);
  EXPECT_FALSE(object.alive()) << "removed once the death has played through";
}

TEST(Health, AKilledEnemyLeavesItsGroupInTheSameFrame) {
  tl::Engine engine;
  tl::GameObject* group = nullptr;
  Fighter<player::EnemyHealth> f;
  loadAndStep(engine, [&](tl::Scene& s) {
    group = &s.createObject("Guards");
    f.build(s, 10, true, group);
    // A second guard keeps the group populated, so the count has to fall from 2 to 1 for the right
    // reason.
    s.createObject("Other guard", group);
  });
  ASSERT_EQ(group->childCount(), 2);
  f.health->TakeDamage(10);
  // No frame is stepped after the hit, so leaving the group has to happen within TakeDamage and
  // cannot wait for the body's removal.
  EXPECT_EQ(group->childCount(), 1);
  EXPECT_EQ(f.object->parent(), nullptr);
}

TEST(Health, TheLeaderRegainsOutOfCombatAndOneStepMayOvershootTheMaximum) {
  tl::Engine engine;
  Arena arena;
  loadAndStep(engine, [&](tl::Scene& s) { arena.build(s); });
  arena.health->TakeDamage(1);
  // Regeneration comes once a second, so nothing is due after 58 frames, while the next four take
  // the timer past its mark.
  engine.run(58);
  EXPECT_EQ(arena.health->healthPoints, 899);
  engine.run(4);
  EXPECT_EQ(arena.health->healthPoints, 904) << "maximum - 1 + 5";
  engine.run(120);
  EXPECT_EQ(arena.health->healthPoints, 904) << "no regeneration at or above the maximum";

  arena.health->TakeDamage(100);
  engine.run(30);
  auto& enemy = addEnemy(engine.scene(), "Enemy", {0, 0, 20}, 100000);
  // Four units is inside the leader's sight range of 8, which puts it in combat. The huge hit
  // points keep the enemy alive through it.
  enemy.setPosition({0, 0, 4});
  engine.run(120);  // in combat: the timer pauses with its half second kept
  EXPECT_EQ(arena.health->healthPoints, 804);
  enemy.setPosition({0, 0, 40});
  // The 30 frames before the fight and these 28 make 58, still short of a second. Five more
  // complete it and 804 becomes 809. A timer that restarted after combat would need about 60 new
  // frames.
  engine.run(28);
  EXPECT_EQ(arena.health->healthPoints, 804);
  engine.run(5);
  EXPECT_EQ(arena.health->healthPoints, 809);
}

// The level's resurrection with the leader dying twice.
TEST(Resurrection, TheLeaderComesBack1point5SecondsAfterItsObjectWentInactive) {
  tl::Engine engine;
  Arena arena;
  player::ResurrectionController* rules = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    // Set before the first frame, this is the place the leader returns to. Each death happens
    // somewhere else, so a revival on the spot would be noticed.
    arena.leader->setPosition({3, 0, 2});
    rules = &s.createObject("LevelRules").addComponent<player::ResurrectionController>();
    rules->playerChar = arena.leader;
  });
  // The second round shows that revival resets everything a death needs, including the killed flag
  // and the layer.
  for (int death = 1; death <= 2; ++death) {
    SCOPED_TRACE(death);
    arena.leader->setPosition({-5, 0, 7});
    arena.health->TakeDamage(2000);
    engine.step(kFrame);
    EXPECT_EQ(arena.leader->layer(), 0) << "enemies stop seeing the dead leader at once";
    int frames = 0;
    while (arena.leader->activeSelf() && frames < 600) {
      engine.step(kFrame);
      ++frames;
    }
    ASSERT_FALSE(arena.leader->activeSelf()) << "deactivated when the death has played";
    // The wait is counted from the deactivation, not from the killing hit, so the length of the
    // death clip does not matter here.
    engine.run(89);
    EXPECT_FALSE(arena.leader->activeSelf());
    engine.run(2);
    ASSERT_TRUE(arena.leader->activeSelf());
    EXPECT_FALSE(arena.health->IsKilled());
    EXPECT_EQ(arena.health->healthPoints, 900);
    EXPECT_EQ(arena.leader->position(), Vec3(3, 0, 2));
    EXPECT_EQ(arena.leader->layer(), kPlayerLayer);
    engine.run(2);
    EXPECT_FALSE(arena.animator->isInState("Death"));
  }
}

TEST(HealthBar, HiddenAtFullHealthShownBelow99PercentOfTheStartingPoints) {
  tl::Engine engine;
  Arena arena;
  tl::Canvas* canvas = nullptr;
  tl::Image* fill = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arena.build(s);
    auto& bar = s.createObject("HPBar", arena.leader);
    canvas = &bar.addComponent<tl::Canvas>();
    canvas->renderMode = tl::CanvasMode::WorldSpace;
    auto& fillObject = s.createObject("Fill", &bar);
    fill = &fillObject.addComponent<tl::Image>();
    fillObject.addComponent<player::HealthBar>()._canvas = canvas;
  });
  EXPECT_FALSE(canvas->enabled());
  // 900 + 300 - 300 is back at 900, which counts as full. Measured against 1200 it would be 75 %
  // and the bar would show.
  arena.health->healthPoints += 300;  // the motorbike's extra points
  arena.health->TakeDamage(300);
  engine.step(kFrame);
  EXPECT_FALSE(canvas->enabled());
  arena.health->TakeDamage(9);  // 891 of 900 is exactly 99 %
  engine.step(kFrame);
  EXPECT_FALSE(canvas->enabled());
  // 890 of 900 is about 98.9 %, the first whole number of points below the limit.
  arena.health->TakeDamage(1);
  engine.step(kFrame);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_NEAR(fill->fillAmount(), 890.0f / 900, 1e-5f);
}

TEST(HealthBar, TheBillboardFacesTheWayTheCameraFaces) {
  tl::Engine engine;
  tl::GameObject *camera = nullptr, *bar = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    camera = &s.createObject("Camera");
    camera->setEuler({50, 20, 0});
    bar = &s.createObject("Bar");
    bar->setPosition({4, 1, -3});
    bar->addComponent<player::LookAtCameraHPBar>()._camera = camera;
  });
  // Both directions are unit vectors, so a dot product above 0.9999 means less than one degree
  // between them. The bar stands off to one side, so turning it towards the camera's position
  // would fail this.
  EXPECT_GT(glm::dot(bar->forward(), camera->forward()), 0.9999f);
}

}  // namespace
}  // namespace player_test
