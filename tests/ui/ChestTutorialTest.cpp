// Level 3's chest hand on the shipped scene, through the real frame loop: hidden until the chest
// stands and guns are carried, hidden again with an empty wallet, gone for good once guns go into
// the chest, also after a reload.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MenuTestSupport.h"
#include "economy/ChestGunsHandler.h"
#include "economy/LevelWallets.h"
#include "economy/LootGates.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "ui/ChestLootTutorial.h"

using namespace testing_support;
using game::ChestLootTutorial;

namespace {

constexpr int kPerSecond = 60;

class ChestTutorial : public testing::Test {
 protected:
  void SetUp() override { load(); }
  void TearDown() override { game::loot_gates::setPubBoughtInThisLoad(false); }
  void load() {
    loadGameLevel(engine, 3, /*withMenu=*/false);
    find();
  }
  // Level 3 again, on the saved state as it stands.
  void reload() {
    engine.loadScene(3);
    find();
  }
  void find() {
    engine.run(3);
    tutorial = &componentIn<ChestLootTutorial>(engine.scene());
    chest = tutorial->chest.tryGet();
    ASSERT_NE(chest, nullptr);
  }
  bool handShown() { return tutorial->gameObject().activeInHierarchy() && tutorial->image->enabled(); }
  void carry(int guns) {
    game::GunMoneySystem::SetCountOfGunMoney(guns);
    engine.run(2);
  }
  float handToChest() {
    const tl::Vec3 h = tutorial->getComponent<tl::Rect>()->screenPosition();
    const tl::Vec3 c = tl::Camera::main(engine.scene())->worldToScreenPoint(chest->position());
    return glm::length(tl::Vec2(h.x - c.x, h.y - c.y));
  }

  tl::Engine engine;
  ChestLootTutorial* tutorial = nullptr;
  tl::GameObject* chest = nullptr;
};

TEST_F(ChestTutorial, LeadsToTheStandingChestWhileGunsAreCarriedAndEndsWhenTheyGoIn) {
  carry(30);
  EXPECT_FALSE(chest->activeInHierarchy());
  EXPECT_FALSE(handShown()) << "no chest yet: the pub opens it";

  game::loot_gates::setPubBoughtInThisLoad(true);
  engine.run(2);
  ASSERT_TRUE(chest->activeInHierarchy());
  EXPECT_TRUE(handShown());
  const float from = handToChest();
  engine.run(kPerSecond);
  EXPECT_LT(handToChest(), from - 20) << "the hand sweeps toward the chest";

  carry(0);
  EXPECT_FALSE(handShown());
  EXPECT_TRUE(tutorial->gameObject().activeSelf()) << "an empty wallet only hides it";
  carry(10);
  EXPECT_TRUE(handShown());

  // The leader at the chest lifts the finger: the guns go in.
  tl::GameObject* leader = engine.scene().findWithTag("PlayerLeader");
  leader->setPosition(chest->getComponentInParent<game::ChestGunsHandler>()->gameObject().position());
  engine.run(3);
  tl::Input::of(engine).pointerDown({540, 900});
  engine.run(2);
  tl::Input::of(engine).pointerUp();
  engine.run(3 * kPerSecond);
  EXPECT_GT(chest->getComponentInParent<game::ChestGunsHandler>()->GunMoneyInChest(), 0);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_EQ(game::savedState().get(keys::TutorialChestDone, 0), 1);

  reload();
  game::loot_gates::setPubBoughtInThisLoad(true);
  carry(10);
  EXPECT_FALSE(handShown()) << "learnt in an earlier load";
}

// Guns the chest kept from an earlier load are taken out on the first visit; the guns put in after
// that still end the lesson.
TEST_F(ChestTutorial, GunsTakenOutThenPutBackInEndIt) {
  game::savedState().set(keys::PlayerCountGunsInChest, 20);
  reload();
  game::loot_gates::setPubBoughtInThisLoad(true);
  carry(5);
  ASSERT_TRUE(handShown());
  auto* handler = chest->getComponentInParent<game::ChestGunsHandler>();
  ASSERT_EQ(handler->GunMoneyInChest(), 20);
  tl::GameObject* leader = engine.scene().findWithTag("PlayerLeader");
  const tl::Vec3 away = leader->position();
  leader->setPosition(handler->gameObject().position());
  engine.run(3);
  EXPECT_EQ(handler->GunMoneyInChest(), 0) << "taken out";
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 25);
  EXPECT_TRUE(handShown());
  leader->setPosition(away);
  engine.run(3);
  leader->setPosition(handler->gameObject().position());
  engine.run(3);
  tl::Input::of(engine).pointerDown({540, 900});
  engine.run(2);
  tl::Input::of(engine).pointerUp();
  engine.run(kPerSecond);
  EXPECT_GT(handler->GunMoneyInChest(), 0);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_EQ(game::savedState().get(keys::TutorialChestDone, 0), 1);
}

TEST_F(ChestTutorial, AReloadBeforeAnyGunsGoInShowsTheHandAgain) {
  game::loot_gates::setPubBoughtInThisLoad(true);
  carry(10);
  ASSERT_TRUE(handShown());
  reload();
  game::loot_gates::setPubBoughtInThisLoad(true);
  carry(10);
  EXPECT_TRUE(handShown());
}

}  // namespace
