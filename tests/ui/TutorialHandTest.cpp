// Level 1's guiding hand on the shipped scene, through the real frame loop: each step starts when
// the one before it ends, on the condition that ends it, and a tutorial finished once stays gone.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MenuTestSupport.h"
#include "army/UnitsCountupgradeSystem.h"
#include "economy/LevelWallets.h"
#include "facilities/PubUnlockController.h"
#include "persistence/Keys.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Rect.h"
#include "player/ArmyAttackController.h"
#include "territory/ConquerBaseContoller.h"
#include "ui/ClickTutoralUi.h"
#include "ui/TutorialHandMoveController.h"
#include "ui/UIClickAnimation.h"

using namespace testing_support;
using game::TutorialHandMoveController;
using Phase = TutorialHandMoveController::Phase;

namespace {

constexpr int kPerSecond = 60;

class TutorialHand : public testing::Test {
 protected:
  void SetUp() override {
    loadGameLevel(engine, 1, /*withMenu=*/false);
    engine.run(2);
  }
  void TearDown() override { army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = false; }

  TutorialHandMoveController& hand() { return componentIn<TutorialHandMoveController>(engine.scene()); }
  bool handShown() { return hand().image->enabled(); }
  tl::Vec2 handAt() {
    const tl::Vec3 p = hand().getComponent<tl::Rect>()->screenPosition();
    return {p.x, p.y};
  }
  tl::Vec2 screenOf(const tl::GameObject& o) {
    const tl::Vec3 s = tl::Camera::main(engine.scene())->worldToScreenPoint(o.position());
    return {s.x, s.y};
  }
  // After a part of a slide the hand is nearer the target than the leader is.
  void expectHeadingFor(const tl::GameObject& target) {
    engine.run(kPerSecond / 2);
    const tl::Vec2 goal = screenOf(target);
    const tl::Vec2 leader = screenOf(*hand().player);
    EXPECT_LT(glm::length(handAt() - goal), glm::length(leader - goal) - 20) << "toward " << target.name();
  }
  bool active(const tl::Ref<tl::GameObject>& o) { return o->activeSelf(); }
  // The attack button's click hint: its view, and its pulsing marker (shown half a second later).
  bool hintShown() { return hand().attackClickHint->_view->gameObject().activeSelf(); }
  game::UIClickAnimation& marker() { return *hand().attackClickHint->_animator1; }
  bool markerShown() { return marker().gameObject().activeSelf() && marker().enabled(); }
  // The attack as the zone leaves it running: ordered with an army in the squad (a zone with no
  // army ends the attack at once).
  void startTheAttack() {
    auto* zone = hand().attackButtonObj->getComponent<player::ArmyAttackController>();
    engine.scene().createObject("Unit", zone->SquadParent.tryGet());
    player::ArmyAttackController::setIsAttackStarted(true);
  }
  // Ends the attack step: pub 0 open and the attack started.
  void reachTheBaseStep() {
    engine.scene().destroy(*hand().moneyObj);
    hand().buyHouseObj->getComponent<facilities::PubUnlockController>()->SetOpened(1);
    startTheAttack();
    engine.run(2);
  }

  tl::Engine engine;
};

TEST_F(TutorialHand, LeadsToTheCacheThenThePubThenTheAttackZoneWithTheClickHint) {
  TutorialHandMoveController& h = hand();
  ASSERT_TRUE(h.moneyObj && h.buyHouseObj && h.attackButtonObj && h.upgradeCountObj && h.player);
  EXPECT_EQ(h.phase(), Phase::Dollar);
  EXPECT_TRUE(handShown());
  EXPECT_FALSE(active(h.arrowForNavigation));
  EXPECT_FALSE(active(h.arrowForCountUpgrade));
  expectHeadingFor(*h.moneyObj);

  // The cache picked up: the next frame leads to pub 0's zone, for as long as the pub is closed.
  engine.scene().destroy(*h.moneyObj);
  engine.run(2);
  EXPECT_EQ(h.phase(), Phase::Pub);
  EXPECT_TRUE(h.isMoving);
  expectHeadingFor(*h.buyHouseObj);
  ASSERT_TRUE(h.attackClickHint);
  EXPECT_FALSE(hintShown());
  EXPECT_FALSE(markerShown());

  // Pub 0 open: to the attack zone, the click hint on the attack button, its marker pulsing.
  h.buyHouseObj->getComponent<facilities::PubUnlockController>()->SetOpened(1);
  engine.run(2);
  EXPECT_EQ(h.phase(), Phase::Attack);
  EXPECT_TRUE(hintShown());
  expectHeadingFor(*h.attackButtonObj);  // half a second in: the marker shows
  EXPECT_TRUE(markerShown());
  auto* pulse = &marker();
  engine.run(kPerSecond);  // 0.5 s into its first pulse
  EXPECT_LT(pulse->getComponent<tl::Image>()->alpha(), 0.45f * 0.75f) << "the marker fades on its pulse";
  EXPECT_GT(pulse->getComponent<tl::Rect>()->localScale.x, 1.1f) << "and grows";

  // The attack started: the hand and the marker go, once.
  tl::log::startCapture();
  startTheAttack();
  engine.run(3);
  int attackLines = 0;
  for (const tl::LogLine& line : tl::log::captured()) attackLines += line.text == "!ISATTACKED!";
  tl::log::stopCapture();
  EXPECT_EQ(h.phase(), Phase::WaitForBase);
  EXPECT_TRUE(h.isAttacked);
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(hintShown());
  EXPECT_FALSE(markerShown());
  EXPECT_EQ(attackLines, 1) << "logged on the first frame of the attack only";
}

TEST_F(TutorialHand, TheCountPadStepWaitsForTheConquestAndAHundredThenLeadsByArrowOrMarker) {
  reachTheBaseStep();
  TutorialHandMoveController& h = hand();
  ASSERT_EQ(h.phase(), Phase::WaitForBase);
  auto* base = h._conquerBaseContoller.tryGet();
  ASSERT_NE(base, nullptr);

  // Conquered with 99: still waiting; a conquest with 100 opens the step.
  base->setIsConquered(true);
  game::MoneyManager::SetCountOfMoney(99);
  engine.run(2);
  EXPECT_EQ(h.phase(), Phase::WaitForBase);
  game::MoneyManager::SetCountOfMoney(100);
  engine.run(2);
  EXPECT_EQ(h.phase(), Phase::CountPad);

  // The leader 15 units from the pad: its renderer is off, the screen arrow leads.
  tl::GameObject& pad = *h.upgradeCountObj;
  auto* padRenderer = pad.getComponentInChildren<tl::MeshRenderer>(true);
  ASSERT_NE(padRenderer, nullptr);
  EXPECT_NEAR(glm::length(h.player->position() - pad.position()), 15, 0.5f);
  EXPECT_FALSE(padRenderer->enabled());
  EXPECT_TRUE(active(h.arrowForNavigation));
  EXPECT_FALSE(active(h.arrowForCountUpgrade));

  // 11 units away and on screen: the marker over the pad instead.
  h.player->setPosition(pad.position() + tl::Vec3(0, 0, 11));
  engine.run(kPerSecond * 2);
  EXPECT_TRUE(padRenderer->enabled());
  EXPECT_TRUE(padRenderer->isVisible());
  EXPECT_FALSE(active(h.arrowForNavigation));
  EXPECT_TRUE(active(h.arrowForCountUpgrade));

  // The level's count upgrades maxed: everything goes and the tutorial is saved as done.
  army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = true;
  engine.run(2);
  EXPECT_EQ(h.phase(), Phase::Done);
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(active(h.arrowForNavigation));
  EXPECT_FALSE(active(h.arrowForCountUpgrade));
  EXPECT_TRUE(padRenderer->enabled()) << "the pad is drawn again once the hint is over";
  EXPECT_EQ(game::savedState().get(keys::TutorialHandDone, 0), 1);
}

TEST_F(TutorialHand, ATutorialFinishedOnceDoesNotComeBackAfterAReload) {
  // Unfinished, a reload starts it over from the cache.
  engine.scene().destroy(*hand().moneyObj);
  engine.run(2);
  ASSERT_EQ(hand().phase(), Phase::Pub);
  engine.loadScene(1);
  engine.run(2);
  EXPECT_EQ(hand().phase(), Phase::Dollar);
  EXPECT_TRUE(handShown());

  reachTheBaseStep();
  army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = true;
  engine.run(2);
  ASSERT_EQ(hand().phase(), Phase::Done);

  engine.loadScene(1);
  engine.run(kPerSecond);
  TutorialHandMoveController& h = hand();
  EXPECT_EQ(h.phase(), Phase::Done);
  EXPECT_FALSE(handShown());
  EXPECT_FALSE(active(h.arrowForNavigation));
  EXPECT_FALSE(active(h.arrowForCountUpgrade));
  EXPECT_TRUE(h.moneyObj->activeSelf()) << "the cache is there, but the hand no longer points at it";
}

TEST(UIClickAnimationPulse, FadesAndGrowsThenHoldsThenComesBack) {
  struct Case {
    float t, alpha, scale;
  };
  // startTime 0.5, fading 0.2: 0.7 s out, 0.7 s held, 0.7 s back, 0.7 s held.
  const Case cases[] = {{0.3f, 1, 1},          {0.5f + 0.35f, 0.6f, 1.1f}, {0.5f + 1.0f, 0.2f, 1.2f},
                        {0.5f + 1.75f, 0.6f, 1.1f}, {0.5f + 2.5f, 1, 1},       {0.5f + 2.8f + 1.0f, 0.2f, 1.2f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(game::UIClickAnimation::alphaAt(c.t, 0.5f, 0.2f), c.alpha, 1e-4f) << "t " << c.t;
    EXPECT_NEAR(game::UIClickAnimation::scaleAt(c.t, 0.5f), c.scale, 1e-4f) << "t " << c.t;
  }
}

}  // namespace
