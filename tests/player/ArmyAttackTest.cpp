// The attack order: the zone and its button, the flash and the battle cry, the army fighting the
// bases in order, the shot that misses a target gone out of range, and the end of an attack.
#include <gtest/gtest.h>

#include <set>

#include "ArmyFixture.h"
#include "platform/tween/Tweens.h"

namespace army_test {
namespace {

// The button is tapped even though it is hidden: the tap lands on its place on the screen and must
// still give no order and no cry.
TEST(ArmyAttackZone, NoArmyNoButton) {
  tl::Engine engine;
  ArmyScene s;
  s.load(engine, {.units = 0});
  s.leaderInZone();
  EXPECT_FALSE(s.zone->readyToPress()) << "with no army the zone does not even wait for a tap";
  s.tapScreen();
  EXPECT_FALSE(s.buttonShown());
  s.tapButton();
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
  EXPECT_EQ(s.cries->criesPlayed(), 0);
}

TEST(ArmyAttackZone, TheButtonShowsOnlyAfterTheFingerIsLiftedInsideTheZoneAndHidesOnLeaving) {
  tl::Engine engine;
  ArmyScene s;
  s.load(engine, {});
  s.tapScreen();
  EXPECT_FALSE(s.buttonShown()) << "lifted outside the zone";

  // The finger goes down before the leader arrives, so the release is the first thing the zone can
  // react to. This separates being ready for a tap from showing the button.
  s.input().pointerDown({540, 1700});
  s.leaderInZone();
  EXPECT_TRUE(s.zone->readyToPress());
  EXPECT_FALSE(s.buttonShown()) << "the finger is still down";
  s.input().pointerUp();
  // The release is seen in the next frame, so one step is needed before the button can be checked.
  s.engine->step(kFrame);
  ASSERT_TRUE(s.buttonShown());
  tl::GameObject* back = s.scene->findObject("HomeArea/AttackZone/AttackHUD/AttackButtonBack");
  EXPECT_TRUE(back->getComponent<tl::Image>()->enabled()) << "with its backing image";
  EXPECT_TRUE(s.scene->findObject("HomeArea/AttackZone/AttackHUD/AttackButton/Text")->getComponent<tl::Label>()->enabled());
  // The minimum starts at 2, above the pulse's peak, and is updated only once the scale has passed
  // 1.34. The small scales on the way up therefore do not count, and a pulse that never came back
  // down would fail the check below 1.05.
  float biggest = 0, smallestAfterPeak = 2;
  for (int f = 0; f < frames(1.5f); ++f) {
    engine.step(kFrame);
    const float scale = s.button->transform().localScale().x;
    biggest = std::max(biggest, scale);
    if (biggest > 1.34f) smallestAfterPeak = std::min(smallestAfterPeak, scale);
  }
  EXPECT_NEAR(biggest, 1.35f, 0.01f) << "it pulses";
  EXPECT_LT(smallestAfterPeak, 1.05f) << "back and forth";

  s.leaderAway();
  EXPECT_FALSE(s.zone->readyToPress());
  EXPECT_FALSE(s.buttonShown());
  EXPECT_FALSE(back->getComponent<tl::Image>()->enabled());
  // Leaving puts the scale at a fixed 1.07, whatever point of the pulse it had reached.
  EXPECT_NEAR(s.button->transform().localScale().x, 1.07f, 1e-4f) << "the pulse stops";
  s.tapScreen();
  EXPECT_FALSE(s.buttonShown()) << "lifting the finger outside again shows nothing";
}

TEST(ArmyAttackZone, TheTapSendsEveryUnitWithOneFlashAndOneBattleCry) {
  tl::Engine engine;
  ArmyScene s;
  s.load(engine, {});
  s.leaderInZone();
  s.tapScreen();
  ASSERT_TRUE(s.buttonShown());
  // No unit may be fighting yet, or the same check after the tap would prove nothing about the
  // order.
  for (auto* ai : s.units()) EXPECT_FALSE(ai->IsCombatState());

  s.tapButton();
  EXPECT_TRUE(player::ArmyAttackController::IsAttackStarted());
  EXPECT_FALSE(s.buttonShown()) << "the order hides the button";
  EXPECT_EQ(s.zone->ordersGiven(), 1);
  EXPECT_EQ(s.cries->criesPlayed(), 1);
  auto* source = s.cries->gameObject().getComponent<tl::SoundSource>();
  EXPECT_EQ(source->voices().size(), 1u) << "one battle cry sounds";
  for (auto* ai : s.units()) EXPECT_TRUE(ai->IsCombatState());
  EXPECT_EQ(s.zone->unitsSent().size(), 3u);

  // The flash: up to full in 0.35 s, down to nothing 0.25 s later, once.
  float peak = 0;
  // Counts the frames in which the alpha leaves zero. tapButton has already run four frames, so
  // the flash may be under way at the first reading: then the count is 0, otherwise 1. A second
  // flash would add another.
  int rises = 0;
  float last = s.flash->alpha();
  // One second covers the 0.6 s of the flash and leaves time for a repeat to show up.
  for (int f = 0; f < frames(1.0f); ++f) {
    engine.step(kFrame);
    const float a = s.flash->alpha();
    peak = std::max(peak, a);
    if (a > last && last == 0) ++rises;
    last = a;
  }
  EXPECT_FLOAT_EQ(peak, 1.0f);
  EXPECT_FLOAT_EQ(s.flash->alpha(), 0.0f);
  EXPECT_LE(rises, 1);

  s.tapScreen();
  EXPECT_FALSE(s.buttonShown()) << "no new order while the army fights";
}

// The army is followed frame by frame: the test works out from the groups which base should be
// under attack and compares this with the base order and with each unit's target.
TEST(ArmyAttack, ThreeBasesAreAttackedInOrder) {
  tl::Engine engine;
  ArmyScene s;
  ArmyOptions o;
  o.units = 4;
  // The first two bases lie on opposite sides and the third behind them. The first one's
  // defenders, for example, stand at x = -15.5 and -12.5, z = 18.
  o.bases = {{Vec3(-14, 0, 24), {Vec3(-1.5f, 0, -6), Vec3(1.5f, 0, -6)}, 40},
             {Vec3(14, 0, 24), {Vec3(-1.5f, 0, -6), Vec3(1.5f, 0, -6), Vec3(0, 0, -8)}, 40},
             {Vec3(0, 0, 44), {Vec3(0, 0, -6)}, 40}};
  s.load(engine, o);
  EXPECT_EQ(s.order->CurrentBaseToAttack(), s.groups[0]);
  s.leaderInZone();
  s.tapScreen();
  s.tapButton();
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());

  // Holds the frame in which each base lost its last defender, with -1 for a base still standing.
  // The loop ends when the third falls or after 90 s.
  std::vector<int> fallenAt(3, -1);
  bool wrongTarget = false;
  int firstStanding = 0;
  for (int f = 0; f < frames(90) && fallenAt[2] < 0; ++f) {
    // Kept from the frame before, because the base order may lag one frame behind the groups and
    // either index is then right.
    const int before = firstStanding;
    engine.step(kFrame);
    firstStanding = -1;
    // Counting down leaves the lowest index that still has defenders, or -1 if all groups are
    // empty.
    for (int b = 2; b >= 0; --b)
      if (s.groups[b]->childCount() > 0) firstStanding = b;
    for (int b = 0; b < 3; ++b)
      if (fallenAt[b] < 0 && s.groups[b]->childCount() == 0) fallenAt[b] = f;
    // With no base standing there is no group to compare with, and -1 must not be used as an index
    // below.
    if (firstStanding < 0) break;
    // A defender falling late in a frame is seen by the base order in the next one.
    EXPECT_TRUE(s.order->currentIndex() == firstStanding || s.order->currentIndex() == before) << "frame " << f;
    // A target without a parent is passed over, as it belongs to no group. Any other target must
    // be a child of the first standing group.
    for (auto* ai : s.units())
      if (tl::GameObject* t = ai->target(); t && t->parent() && t->parent() != s.groups[firstStanding]) wrongTarget = true;
  }
  EXPECT_FALSE(wrongTarget) << "no unit aims at a later base while an earlier one has defenders";
  ASSERT_GE(fallenAt[0], 0);
  ASSERT_GE(fallenAt[1], 0);
  ASSERT_GE(fallenAt[2], 0) << "every base falls";
  EXPECT_LT(fallenAt[0], fallenAt[1]);
  EXPECT_LT(fallenAt[1], fallenAt[2]);
  EXPECT_TRUE(s.order->IsLastEnemyBase());
  EXPECT_EQ(s.order->currentIndex(), 2) << "with every group empty the last choice stands";
  // The groups are empty by now, but the bases get half a second to turn that into a conquest.
  s.run(0.5f);
  for (auto* base : s.bases) EXPECT_TRUE(base->IsConquered());
}

TEST(ArmyAttack, ATargetThatWalksOutOfRangeDuringTheIntervalTakesNoDamage) {
  tl::Engine engine;
  ArmyScene s;
  ArmyOptions o;
  o.units = 1;
  // The single defender has 1000 health so that it outlives the shots and the exact loss can be
  // read.
  o.bases = {{Vec3(0, 0, 30), {Vec3(0, 0, -6)}, 1000}};
  s.load(engine, o);
  auto* unit = s.units()[0];
  tl::GameObject* target = s.groups[0]->child(0);
  auto* health = target->getComponent<player::EnemyHealth>();
  s.leaderInZone();
  s.tapScreen();
  s.tapButton();
  // Both waiting loops share this counter, so the second one's limit of 40 s includes the frames
  // spent in the first. The limits keep a unit that does not fire from hanging the test.
  int f = 0;
  while (unit->shotsFired() == 0 && f++ < frames(30)) engine.step(kFrame);
  ASSERT_EQ(unit->shotsFired(), 1) << "the unit walked into range and fired";
  // A shot fired is not yet a hit: the damage is settled when the interval ends, and the target
  // has to be moved while the shot is still pending.
  ASSERT_TRUE(unit->attackPending());
  const Vec3 stand = target->position();
  // The unit fired from at most 6 away, so a shift of 20 leaves at least 14 between them.
  target->setPosition(stand + Vec3(0, 0, 20));  // out of its range of 6 before the interval ends
  // The extra 0.05 s carries the run past the end of the interval, so the outcome has been decided
  // when it is checked.
  s.run(unit->timeBetweenAttacks + 0.05f);
  EXPECT_EQ(health->healthPoints, 1000) << "the shot missed";
  EXPECT_EQ(unit->hitsLanded(), 0);
  EXPECT_FALSE(unit->attackPending()) << "the gate opens all the same";

  target->setPosition(stand);
  while (unit->hitsLanded() == 0 && f++ < frames(40)) engine.step(kFrame);
  // The loop stops at the first hit, so exactly one shot's damage is missing.
  EXPECT_EQ(health->healthPoints, 1000 - unit->Damage()) << "a shot whose target stays in range lands";
}

TEST(ArmyAttack, TheAttackEndsWhenEveryUnitHasFallenAndANewArmyCanBeSent) {
  tl::Engine engine;
  ArmyScene s;
  s.load(engine, {.units = 2});
  s.leaderInZone();
  s.tapScreen();
  s.tapButton();
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());
  s.run(1);
  // Far more damage than needed, dealt directly to every unit, so that all fall together without
  // waiting for a fight.
  for (auto* ai : s.units()) ai->gameObject().getComponent<player::PlayerHealth>()->TakeDamage(1000);
  s.run(0.5f);
  // Fallen units remain children of the squad for a while, and the attack lasts until they are
  // gone: still on after 0.5 s, over once the squad is empty 4 s later.
  EXPECT_TRUE(player::ArmyAttackController::IsAttackStarted()) << "the fallen are still lying there";
  s.run(4);
  ASSERT_EQ(s.squad->childCount(), 0);
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
  s.tapScreen();
  EXPECT_FALSE(s.buttonShown()) << "no army, no button";

  tl::TemplateRef unitTemplate;
  unitTemplate.path = "templates/ArmyUnit_T1.json";
  unitTemplate.asset = tl::data::library(kContent).loadTemplate(unitTemplate.path);
  // The new unit is made as a child of the squad, because that is where the zone's army is found.
  unitTemplate.instantiate(*s.scene, Vec3(0, 0, -10), s.squad);
  s.run(0.1f);
  // The leader walks out and in again, so the new army is offered through a fresh entry and a
  // fresh tap.
  s.leaderAway();
  s.leaderInZone();
  s.tapScreen();
  ASSERT_TRUE(s.buttonShown()) << "a new army can be sent";
  s.tapButton();
  EXPECT_TRUE(player::ArmyAttackController::IsAttackStarted());
  // The counters run on over both armies: one order and one cry each.
  EXPECT_EQ(s.zone->ordersGiven(), 2);
  EXPECT_EQ(s.cries->criesPlayed(), 2);
  ASSERT_EQ(s.units().size(), 1u);
  EXPECT_TRUE(s.units()[0]->IsCombatState());
}

// The attack flag belongs to the level that set it: a level with no attack zone to reset it does
// not start with the last level's army fighting.
TEST(ArmyAttack, TheAttackFlagDoesNotCarryIntoTheNextLevel) {
  tl::Engine engine;
  ArmyScene s;
  s.load(engine, {.units = 2});
  s.leaderInZone();
  s.tapScreen();
  s.tapButton();
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());
  // From here on the pointers held by s refer to a scene that has been replaced, so only the
  // static flag is read.
  engine.loadScene(tl::SceneEntry{"NoHome", [](tl::Scene& scene) { scene.createObject("Ground"); }});
  engine.step(kFrame);
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
}

TEST(ArmyAttack, AVehicleTurnsItsTowerAndTheArmyCelebratesAWin) {
  tl::Engine engine;
  ArmyScene s;
  ArmyOptions o;
  o.units = 1;
  o.unitTemplate = "templates/ArmyVehicle.json";
  // With 100000 health the defender survives the whole test and remains a target for the tower.
  o.bases = {{Vec3(14, 0, 10), {Vec3(0, 0, 0)}, 100000}};
  s.load(engine, o);
  s.leaderInZone();
  s.tapScreen();
  s.tapButton();
  auto* vehicle = s.units()[0];
  tl::GameObject* tower = vehicle->vehicleTower.tryGet();
  ASSERT_NE(tower, nullptr);
  int f = 0;
  while (vehicle->shotsFired() < 2 && f++ < frames(40)) engine.step(kFrame);
  ASSERT_GE(vehicle->shotsFired(), 2);
  s.run(0.5f);
  // Height is left out of the direction, as the tower is compared on the ground plane. A dot
  // product above 0.98 means within about 11 degrees.
  const Vec3 to = s.groups[0]->child(0)->position() - tower->position();
  const Vec3 aim = glm::normalize(Vec3(to.x, 0, to.z));
  EXPECT_GT(glm::dot(tower->forward(), aim), 0.98f) << "the tower faces the target";

  // A soldier of the same army celebrates the won level.
  tl::TemplateRef unitTemplate;
  unitTemplate.path = "templates/ArmyUnit_T0.json";
  unitTemplate.asset = tl::data::library(kContent).loadTemplate(unitTemplate.path);
  tl::GameObject& soldier = unitTemplate.instantiate(*s.scene, Vec3(0, 0, -10), s.squad);
  s.run(0.2f);
  // The won level is declared by setting the state directly; the base is still held by its
  // defender.
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  s.run(0.5f);
  auto* animator = soldier.getComponent<tl::AnimationController>();
  EXPECT_TRUE(animator->getBool("IsWin"));
  EXPECT_FALSE(animator->getBool("IsAttacking"));
  EXPECT_TRUE(animator->isInState("Win"));
  // The state is static and outlives this test, so it is put back for whatever runs next in the
  // process.
  game::UIManager::currentState = game::UIManager::GameState::Game;
}

TEST(ArmyAttackHooks, NothingReachesTheButtonOrTheZoneOfAnUnloadedScene) {
  tl::Engine engine;
  {
    // The block ends the life of s before the scene changes, so none of its pointers can be used
    // afterwards by mistake. The engine lives on outside it.
    ArmyScene s;
    s.load(engine, {});
    s.leaderInZone();
  }
  // A level without an attack zone or a button.
  engine.loadScene(tl::SceneEntry{"Bare", [](tl::Scene& s) { s.createObject("Nothing"); }});
  engine.step(kFrame);
  EXPECT_EQ(player::AttackUIButton::PressAttackButton.size(), 0u) << "the button let go of its hook when it went";
  // Raised anyway (a stray caller): the old zone's and button's handlers are gone with them.
  player::ArmyAttackController::ActivateUIButton(true);
  // The hooks are static and survive their scenes. A handler left behind would run here on a
  // destroyed object or start an attack.
  player::AttackUIButton::PressAttackButton();
  engine.step(kFrame);
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());

  // The next level's zone starts the hooks afresh.
  ArmyScene next;
  next.load(engine, {});
  // A handler left from the first scene would make either count 2.
  EXPECT_EQ(player::ArmyAttackController::ActivateUIButton.size(), 1u) << "only the new button";
  EXPECT_EQ(player::AttackUIButton::PressAttackButton.size(), 1u) << "only the new zone";
  EXPECT_FALSE(player::ArmyAttackController::IsAttackStarted());
}

}  // namespace
}  // namespace army_test
