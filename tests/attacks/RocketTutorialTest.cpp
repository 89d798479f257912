// Level 4's rocket tutorial on the shipped scene, through the real frame loop: the money grant,
// the count pads' triggers and the yard wall, in either order of the two purchases that end it,
// and a tutorial ended once that stays ended after a reload.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "attacks/TutorialRocketLauncher.h"
#include "economy/LevelWallets.h"
#include "facilities/PayZone.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "persistence/Keys.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "ui/MenuTestSupport.h"
#include "ui/ScreensTestSupport.h"

using namespace testing_support;
using attacks::TutorialRocketLauncher;

namespace {

constexpr int kPerSecond = 60;

class RocketTutorial : public testing::Test {
 protected:
  // Level 4 from a save where `before` has been written.
  void load(const std::function<void()>& before = {}) {
    tl::useInMemoryPrefs();
    game::setUpEngine(engine);
    game::StartMenu::showAtFirstLevel = false;
    // The town's pop-up, which stops the game until it is closed, was seen before.
    game::savedState().set(keys::NewTownPopUpShown, TutorialRocketLauncher::kTutorialScene, 1);
    if (before) before();
    engine.loadScene(TutorialRocketLauncher::kTutorialScene);
    engine.run(3);
  }
  TutorialRocketLauncher& hand() { return componentIn<TutorialRocketLauncher>(engine.scene()); }
  tl::GameObject& house() { return *hand().buyWeaponHouseObj; }
  tl::GameObject& launcher() { return *hand().buyRocketObj; }
  tl::GameObject& pub() { return *hand().buyPubObj; }
  bool wallUp() { return hand().wall->activeInHierarchy(); }
  bool handShown() { return hand().image->enabled(); }
  bool padsOn() {
    for (const auto& c : hand().colliders)
      if (!c->enabled()) return false;
    return true;
  }
  bool padsOff() {
    for (const auto& c : hand().colliders)
      if (c->enabled()) return false;
    return true;
  }
  tl::Vec2 screenOf(const tl::GameObject& o) {
    const tl::Vec3 s = tl::Camera::main(engine.scene())->worldToScreenPoint(o.position());
    return {s.x, s.y};
  }
  tl::Vec2 handAt() {
    // The hand's own point (its pivot), where it leads to.
    const tl::Vec3 p = hand().getComponent<tl::Rect>()->screenPosition();
    return {p.x, p.y};
  }
  // Part of a sweep in, the hand has left its home in the direction of `target` rather than of
  // either other place (a place off the view is led to from the window's edge).
  void expectHeadingFor(tl::GameObject& target) {
    const tl::Vec2 home = hand().firstPos;
    engine.run(kPerSecond / 2);
    const tl::Vec2 moved = handAt() - home;
    ASSERT_GT(glm::length(moved), 40) << "the hand sweeps";
    const auto turn = [&](tl::GameObject& o) { return glm::dot(glm::normalize(moved), glm::normalize(screenOf(o) - home)); };
    for (tl::GameObject* other : {&house(), &launcher(), &pub()}) {
      if (other == &target) continue;
      EXPECT_GT(turn(target), turn(*other)) << "toward " << target.path() << ", not " << other->path();
    }
    EXPECT_GT(turn(target), 0.7f) << "toward " << target.path();  // within 45 degrees, the edge bends it
  }
  // What the two purchases leave: a bought house's zone put away, an opened launcher's zone too.
  void buyTheHouse() {
    house().setActive(false);
    engine.run(2);
  }
  void openTheLauncher() {
    launcher().getComponent<facilities::PayZone>()->SetOpened(1);
    engine.run(2);
  }

  tl::Engine engine;
};

TEST_F(RocketTutorial, GrantsTheMoneyWallsTheYardAndEndsOnceTheHouseIsBoughtAndTheLauncherOpen) {
  load();
  TutorialRocketLauncher& t = hand();
  ASSERT_TRUE(t.buyRocketObj && t.buyWeaponHouseObj && t.buyPubObj && t.image && t.wall);
  ASSERT_EQ(t.colliders.size(), 2u);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), TutorialRocketLauncher::kTutorialMoney);
  EXPECT_TRUE(wallUp());
  EXPECT_TRUE(padsOff());
  EXPECT_TRUE(handShown());
  expectHeadingFor(house());

  buyTheHouse();
  // The launcher is still locked: the hand leads to the pub that opens it, the wall stays.
  EXPECT_TRUE(wallUp());
  EXPECT_TRUE(padsOff());
  expectHeadingFor(pub());
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), TutorialRocketLauncher::kTutorialMoney);  // granted once

  openTheLauncher();
  EXPECT_FALSE(wallUp());
  EXPECT_TRUE(padsOn());
  EXPECT_FALSE(handShown());
  EXPECT_TRUE(t.isDone());
  EXPECT_EQ(game::savedState().get(keys::TutorialRocketDone, 0), 1);

  // A later load of the level: no grant, no wall, the pads as they are, no hand.
  engine.loadScene(TutorialRocketLauncher::kTutorialScene);
  engine.run(kPerSecond);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0);
  EXPECT_FALSE(wallUp());
  EXPECT_TRUE(padsOn());
  EXPECT_FALSE(handShown());
}

TEST_F(RocketTutorial, TheLauncherOpenedFirstKeepsTheWallUntilTheHouseIsBought) {
  load();
  openTheLauncher();
  EXPECT_FALSE(launcher().activeInHierarchy());
  EXPECT_TRUE(wallUp());
  expectHeadingFor(house());
  buyTheHouse();
  EXPECT_FALSE(wallUp());
  EXPECT_TRUE(padsOn());
}

TEST_F(RocketTutorial, AHouseBoughtInAnEarlierLevelLeavesTheGrantForTheLauncherAndAReloadBeforeTheEndStartsOver) {
  load([] { game::savedState().set(keys::CheckOpenedWeapon, 1); });
  EXPECT_FALSE(house().activeInHierarchy());
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), TutorialRocketLauncher::kTutorialMoney);
  EXPECT_TRUE(wallUp());
  EXPECT_TRUE(padsOff());
  expectHeadingFor(pub());
  // Without money the hand hides.
  game::MoneyManager::SetCountOfMoney(0);
  engine.run(2);
  EXPECT_FALSE(handShown());

  engine.loadScene(TutorialRocketLauncher::kTutorialScene);
  engine.run(3);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), TutorialRocketLauncher::kTutorialMoney);
  EXPECT_TRUE(wallUp());
}

TEST_F(RocketTutorial, TheWallKeepsTheLeaderInTheYard) {
  load();
  tl::GameObject& leader = *engine.scene().findWithTag("PlayerLeader");
  const float wallLine = 2.5f;
  tl::Input::of(engine).setStick(tl::Vec2(0, 1));  // north, toward the town
  engine.run(4 * kPerSecond);
  EXPECT_LT(leader.position().z, wallLine);
  EXPECT_GT(leader.position().z, wallLine - 2);  // it did walk up to the wall
  // Once the tutorial ends the same push takes it out.
  buyTheHouse();
  openTheLauncher();
  engine.run(2 * kPerSecond);
  EXPECT_GT(leader.position().z, wallLine + 2);
}

}  // namespace
