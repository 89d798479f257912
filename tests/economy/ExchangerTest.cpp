// The money-for-guns exchanger: its pay zone, the stack, the activator and the loose guns.
#include <gtest/gtest.h>

#include "LootFixture.h"
#include "army/UnitSpawnController.h"
#include "economy/ExchangedGunLoot.h"
#include "economy/LevelWallets.h"
#include "economy/LootExchangeController.h"
#include "economy/LootGates.h"
#include "economy/ValuteChanger.h"
#include "economy/ValuteExchangerActivator.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/ui/Graphics.h"

namespace economy_test {
namespace {

using game::GunMoneySystem;
using game::MoneyManager;
using player_test::kPlayerLayer;
using testing_support::kFrame;
using testing_support::loadAndStep;
using tl::Vec3;

// The box is a trigger, so it reports who stands in it without pushing walkers out. The tests can
// then place a walker at its centre with setPosition.
tl::Collider& box(tl::GameObject& o, const Vec3& size) {
  auto& c = o.addComponent<tl::Collider>();
  c.size = size;
  c.isTrigger = true;
  return c;
}

// The exchanger's zone at the origin, its stack 6 units to the right, the leader away.
struct ExchangerScene {
  // The raw pointers below are filled in while the scene is built and point into this engine's
  // scene, so they can be used only as long as the engine lives.
  tl::Engine engine;
  game::ValuteChanger* zone = nullptr;
  game::LootExchangeController* stack = nullptr;
  tl::Image* indicator = nullptr;
  tl::GameObject* leader = nullptr;
  tl::GameObject* bandit = nullptr;
  // A second exchanger far to the right, with its own stack and gauge (made with the scene).
  game::ValuteChanger* other = nullptr;
  tl::Image* otherIndicator = nullptr;

  // The builder captures the constructor's locals by reference, so it has to run before
  // loadAndStep returns. Without withOther, the pointers to the second exchanger stay null and
  // must not be used.
  explicit ExchangerScene(bool withOther = false) {
    const tl::TemplateRef gun = contentTemplate("StackGun");
    loadAndStep(engine, [&](tl::Scene& s) {
      auto& z = s.createObject("ExchangerZone");
      box(z, Vec3(3, 2, 3));
      zone = &z.addComponent<game::ValuteChanger>();
      auto& st = s.createObject("Stack");
      st.setPosition(Vec3(6, 0, 0));
      box(st, Vec3(2, 2, 4));
      stack = &st.addComponent<game::LootExchangeController>();
      auto& conveyor = s.createObject("ConveyorEnd");
      conveyor.setPosition(Vec3(3, 1, 0));
      indicator = &s.createObject("Indicator").addComponent<tl::Image>();
      // Starting fully transparent means that an alpha of 1 seen later can only come from the
      // exchanger.
      indicator->color.a = 0;
      zone->gun = gun;
      // Finished guns become children of this object, which is why stacked() can count them by
      // counting children.
      zone->storeGunsPoint = &st;
      zone->gunsConveer = &conveyor;
      zone->fillUpgradeImage = indicator;
      leader = &walker(s, "PlayerLeader", Vec3(-10, 0, 0));
      bandit = &walker(s, "Player", Vec3(-10, 0, 5));
      if (!withOther) return;
      auto& z2 = s.createObject("OtherExchangerZone");
      z2.setPosition(Vec3(30, 0, 0));
      box(z2, Vec3(3, 2, 3));
      other = &z2.addComponent<game::ValuteChanger>();
      auto& st2 = s.createObject("OtherStack");
      st2.setPosition(Vec3(36, 0, 0));
      // The second exchanger gets a stack and a gauge but no gun template and no conveyor, because
      // the test that uses it expects it to make no gun at all.
      other->storeGunsPoint = &st2;
      otherIndicator = &s.createObject("OtherIndicator").addComponent<tl::Image>();
      otherIndicator->color.a = 0;
      other->fillUpgradeImage = otherIndicator;
    });
  }
  tl::Input& input() { return tl::Input::of(engine); }
  // Puts the leader in the middle of the zone, holds the finger down for three frames and then
  // lifts it, since the lift is what starts the exchange. The last step lets the zone answer, so
  // on return the first gun is already paid for.
  void enterAndLift() {
    leader->setPosition(Vec3(0));
    input().pointerDown({540, 900});
    engine.run(3);
    input().pointerUp();
    engine.step(kFrame);
  }
  int stacked() const { return stack->gameObject().childCount(); }
};

// A gun costs 10 and the last one takes whatever is left: 95 pays for nine full guns (90), and the
// remaining 5 buy the tenth. The wallet therefore ends at exactly 0, not at 5.
TEST(Exchanger, NinetyFiveMoneyMakeTenGunsTheLastForTheRemainingFive) {
  ExchangerScene x;
  MoneyManager::SetCountOfMoney(95);
  x.leader->setPosition(Vec3(0));
  // The leader stands in the zone for 30 frames without any touch, which shows that presence alone
  // spends nothing.
  x.engine.run(30);
  EXPECT_EQ(MoneyManager::CountOfMoney(), 95) << "nothing before the finger is lifted";
  x.enterAndLift();
  EXPECT_TRUE(x.zone->isUpgrading);
  EXPECT_EQ(MoneyManager::CountOfMoney(), 85) << "the first gun at once";
  // One second is ample for the nine guns still to come: the next test sees five to seven guns
  // after about 0.3 seconds.
  x.engine.run(static_cast<int>(1.0f / kFrame));
  EXPECT_EQ(MoneyManager::CountOfMoney(), 0);
  EXPECT_EQ(x.zone->gunsMade(), 10);
  EXPECT_EQ(x.stacked(), 10);
  EXPECT_FLOAT_EQ(x.indicator->color.a, 1);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 0) << "stacked guns are not gun money yet";
}

TEST(Exchanger, LeavingStopsTheExchangeAndFadesTheIndicator) {
  ExchangerScene x;
  MoneyManager::SetCountOfMoney(1000);
  x.enterAndLift();
  x.engine.run(static_cast<int>(0.3f / kFrame));
  x.leader->setPosition(Vec3(-10, 0, 0));
  // Two frames let the zone notice that the leader has left. Only then is the count read, so a gun
  // made during the exit is not mistaken for one made after it.
  x.engine.run(2);
  const int made = x.zone->gunsMade();
  // A range, because the exact number depends on how the gun interval falls on whole frames.
  EXPECT_GE(made, 5);
  EXPECT_LE(made, 7);
  x.engine.run(60);
  EXPECT_EQ(x.zone->gunsMade(), made);
  // With 1000 to spend no gun is made at a reduced price, so each costs the full 10: six guns, for
  // example, leave 940.
  EXPECT_EQ(MoneyManager::CountOfMoney(), 1000 - 10 * made);
  EXPECT_FALSE(x.zone->isUpgrading);
  EXPECT_FLOAT_EQ(x.indicator->color.a, 0);
}

// Two exchangers in one level share the hook: a lift in one makes guns there only.
TEST(Exchanger, ALiftInOneExchangerLeavesAnotherAlone) {
  ExchangerScene x(/*withOther=*/true);
  game::ValuteChanger& other = *x.other;
  tl::Image& otherGauge = *x.otherIndicator;
  // 100 is exactly ten guns at 10 each, so the first exchanger alone uses up the whole wallet.
  MoneyManager::SetCountOfMoney(100);
  x.enterAndLift();
  x.engine.run(static_cast<int>(1.0f / kFrame));
  EXPECT_EQ(x.zone->gunsMade(), 10);
  EXPECT_EQ(other.gunsMade(), 0) << "the other exchanger answers nothing";
  EXPECT_FLOAT_EQ(otherGauge.color.a, 0);
  x.leader->setPosition(Vec3(-10, 0, 0));
  x.engine.run(2);
  EXPECT_FLOAT_EQ(otherGauge.color.a, 0) << "nor the stop";
}

TEST(Exchanger, OnAnEmptyStackThe47thGunStartsTheSecondColumnAtOffsetMinusOneAndHeightZero) {
  ExchangerScene x;
  // The 208 guns of the last loop cost 2080, so the money cannot run out and stop the stacking
  // early.
  MoneyManager::SetCountOfMoney(100000);
  x.enterAndLift();
  // One counter shared by all three loops. If the exchanger stalls, the loops end and the
  // expectations fail, instead of the test hanging.
  int guard = 0;
  while (x.zone->gunsMade() < 46 && ++guard < 1000) x.engine.step(kFrame);
  EXPECT_EQ(x.zone->columnOffset(), 0) << "the first column takes 46 guns";
  // 46 guns at 0.05 each make 2.3. The comparison has a tolerance because the height is a float.
  EXPECT_NEAR(x.zone->nextHeight(), 2.3f, 1e-4f);
  while (x.zone->gunsMade() < 47 && ++guard < 1000) x.engine.step(kFrame);
  EXPECT_EQ(x.zone->columnOffset(), -1);
  EXPECT_EQ(x.zone->nextHeight(), 0);
  x.engine.run(static_cast<int>(0.4f / kFrame));
  // Children count from zero, so child 46 is the 47th gun. Its place is the stack's (6, 0, 0)
  // moved by the column offset of -1 along z, at height zero; the 0.4 seconds before give it time
  // to land.
  const tl::GameObject* gun47 = x.stack->gameObject().child(46);
  EXPECT_NEAR(glm::length(gun47->position() - Vec3(6, 0, -1)), 0, 1e-3f) << "it landed at the foot of column two";
  while (x.zone->gunsMade() < 4 * 47 + 20 && ++guard < 10000) x.engine.step(kFrame);
  EXPECT_EQ(x.zone->columnOffset(), -3) << "four columns; later guns go on top of the last";
}

TEST(ExchangeStack, TheLeaderCollectsEveryStackedGunAndABanditNothing) {
  tl::Engine engine;
  game::LootExchangeController* stack = nullptr;
  tl::GameObject* leader = nullptr;
  tl::GameObject* bandit = nullptr;
  // These references can be asked whether their object still exists, which raw pointers could not
  // answer once the guns are destroyed.
  std::vector<tl::Ref<tl::GameObject>> guns;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& st = s.createObject("Stack");
    box(st, Vec3(2, 2, 4));
    stack = &st.addComponent<game::LootExchangeController>();
    stack->paymentNumber = 3;
    for (int i = 0; i < 12; ++i) {
      auto& g = s.createObject("StackGun", &st);
      // Heights run from 0.05 for the first gun to 0.6 for the twelfth, the same 0.05 spacing the
      // exchanger uses.
      g.setLocalPosition(Vec3(0, 0.05f * (i + 1), 0));
      guns.emplace_back(&g);
    }
    leader = &walker(s, "PlayerLeader", Vec3(-10, 0, 0));
    bandit = &walker(s, "Player", Vec3(-10, 0, 5));
  });
  bandit->setPosition(Vec3(0));
  engine.run(10);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 0);
  EXPECT_EQ(stack->gameObject().childCount(), 12);
  leader->setPosition(Vec3(0));
  engine.run(2);
  // Twelve guns at a paymentNumber of 3 pay 36, all within two frames of the leader's arrival.
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 36);
  EXPECT_EQ(stack->gameObject().childCount(), 0);
  leader->setPosition(Vec3(-10, 0, 0));
  engine.run(2);
  leader->setPosition(Vec3(0));
  engine.run(2);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 36) << "a quick second visit pays nothing more";
  // The guns leave the stack at once, but their destruction is checked only after this further 0.3
  // seconds. The quick second visit above comes before that, when a gun counted twice would show
  // up in the sum.
  engine.run(static_cast<int>(0.3f / kFrame));
  for (auto& g : guns) EXPECT_FALSE(g.alive());
}

TEST(ExchangerActivator, ShowsTheExchangerAtRankFourOnlyAfterAPubPurchaseAndKeepsItShown) {
  const struct {
    int rank;
    bool pub, shown;
  } cases[] = {{3, true, false}, {4, false, false}, {4, true, true}, {9, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << " pub " << c.pub);
    tl::Engine engine;
    game::savedState().set(keys::UpgradeCountTime, c.rank);
    game::ValuteExchangerActivator* activator = nullptr;
    tl::GameObject* exchanger = nullptr;
    loadAndStep(engine, [&](tl::Scene& s) {
      auto& home = s.createObject("Exchanger");
      activator = &home.addComponent<game::ValuteExchangerActivator>();
      exchanger = &s.createObject("ExchangerZone", &home);
      activator->valuteChanger = exchanger;
    });
    game::loot_gates::setPubBoughtInThisLoad(c.pub);
    engine.run(3);
    EXPECT_EQ(exchanger->activeSelf(), c.shown);
    EXPECT_EQ(activator->isActivated, c.shown);
    // Taking the purchase back must not hide an exchanger already shown, nor show a hidden one.
    game::loot_gates::setPubBoughtInThisLoad(false);
    engine.run(3);
    EXPECT_EQ(exchanger->activeSelf(), c.shown) << "once shown it stays";
  }
}

TEST(ExchangerActivator, ReadsTheRankCountOfTheArmySpawnerOnItsRoot) {
  tl::Engine engine;
  army::UnitSpawnController* spawner = nullptr;
  tl::GameObject* exchanger = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& home = s.createObject("HomeArea");
    spawner = &home.addComponent<army::UnitSpawnController>();
    auto& holder = s.createObject("Exchanger", &home);
    exchanger = &s.createObject("ExchangerZone", &holder);
    holder.addComponent<game::ValuteExchangerActivator>().valuteChanger = exchanger;
  });
  game::loot_gates::setPubBoughtInThisLoad(true);
  spawner->SetUpgradeCountTime(3);
  engine.run(3);
  EXPECT_FALSE(exchanger->activeSelf());
  // Only the rank changes between the two checks, from 3 to 4, so it alone opens the exchanger.
  // The activator sits on a child and has to find the spawner on the root above it.
  spawner->SetUpgradeCountTime(4);
  engine.run(1);
  EXPECT_TRUE(exchanger->activeSelf());
}

TEST(LooseGun, TheLeaderSteppingOnItTakesItOnceAndABanditNot) {
  tl::Engine engine;
  tl::GameObject* leader = nullptr;
  tl::GameObject* bandit = nullptr;
  game::ExchangedGunLoot* loot = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& g = s.createObject("LooseGun");
    auto& c = g.addComponent<tl::Collider>();
    c.shape = tl::ColliderShape::Sphere;
    c.radius = 0.5f;
    c.isTrigger = true;
    loot = &g.addComponent<game::ExchangedGunLoot>();
    leader = &walker(s, "PlayerLeader", Vec3(-10, 0, 0));
    bandit = &walker(s, "Player", Vec3(-10, 0, 5));
  });
  // Taken before the pickup, because the gun is destroyed with its component and loot must not be
  // touched afterwards.
  tl::Ref<tl::GameObject> gun(&loot->gameObject());
  bandit->setPosition(Vec3(0));
  engine.run(10);
  EXPECT_FALSE(loot->isPickedUp);
  leader->setPosition(Vec3(0));
  engine.run(20);
  // Exactly 10 after twenty frames of contact: a gun that paid on more than one frame would give
  // 20 or more.
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 10);
  EXPECT_FALSE(gun.alive());
}

}  // namespace
}  // namespace economy_test
