// Level 2's HUD through the real frame loop: every rise of a wallet sends a copy of its icon from
// the leader into the icon, spaced out and capped, and spending sends nothing.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "economy/LevelWallets.h"
#include "game/GameRegistration.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect.h"
#include "ui/WalletFlight.h"

namespace {

using testing_support::kFrame;

// Loads level 2 and runs five frames before looking for the HUD's flights, then files each one by
// its wallet: Money in one pointer, any other kind in guns. A pointer stays null when the scene
// has no such flight, so the tests assert on it before use.
struct HudRun {
  tl::Engine engine;
  game::WalletFlight* money = nullptr;
  game::WalletFlight* guns = nullptr;
  HudRun() {
    game::setUpEngine(engine);
    tl::Input::of(engine).setScreenSize({1280, 720});
    engine.loadScene(2);
    for (int i = 0; i < 5; ++i) engine.step(kFrame);
    for (game::WalletFlight* f : engine.scene().findObjectsOfType<game::WalletFlight>())
      (f->wallet == game::WalletKind::Money ? money : guns) = f;
  }
  // Finds the icons in the air among the siblings of the wallet's own icon, by name, so it depends
  // on a flight parenting its copies there and adding exactly this suffix.
  std::vector<tl::GameObject*> tokens(const game::WalletFlight& f) const {
    std::vector<tl::GameObject*> out;
    for (tl::GameObject* c : f.gameObject().parent()->children())
      if (c->name() == f.gameObject().name() + " (flying)") out.push_back(c);
    return out;
  }
};

TEST(WalletFlight, EachRiseFliesAnIconFromTheLeaderIntoTheWallet) {
  HudRun run;
  ASSERT_NE(run.money, nullptr);
  ASSERT_NE(run.guns, nullptr);
  const tl::GameObject* leader = run.engine.scene().findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);

  // Three pick-ups in three frames: the icons leave one by one, kSpacing apart, from the leader.
  const tl::Vec3 leaderOnScreen = tl::Camera::main(run.engine.scene())->worldToScreenPoint(leader->position() + tl::Vec3(0, 1.6f, 0));
  // A rise of 5 sends one icon, not five: the flight counts rises, not amounts.
  game::MoneyManager::SetCountOfMoney(game::MoneyManager::CountOfMoney() + 5);
  run.engine.step(kFrame);
  ASSERT_EQ(run.tokens(*run.money).size(), 1u);
  const tl::Vec3 start = run.tokens(*run.money).front()->getComponent<tl::Rect>()->screenPosition();
  EXPECT_LT(glm::length(tl::Vec2(start) - tl::Vec2(leaderOnScreen)), 20.0f) << "it leaves from the leader";
  for (int i = 0; i < 2; ++i) {
    game::MoneyManager::SetCountOfMoney(game::MoneyManager::CountOfMoney() + 5);
    run.engine.step(kFrame);
  }
  ASSERT_EQ(run.tokens(*run.money).size(), 1u) << "the next ones wait for the spacing";
  EXPECT_TRUE(run.tokens(*run.guns).empty()) << "the other wallet did not rise";

  int most = 0;
  // The peak is kept over the whole wait, since a count taken at the end would find the icons
  // landed. It reaches 3 only if the third leaves before the first lands.
  for (int i = 0; i < 60; ++i) {
    run.engine.step(kFrame);
    most = std::max(most, run.money->inFlight());
  }
  EXPECT_EQ(most, 3) << "all three were in the air together";
  EXPECT_EQ(run.money->landed(), 3);
  EXPECT_TRUE(run.tokens(*run.money).empty()) << "landed icons are gone";

  // Spending sends nothing; a flood of rises is capped.
  game::MoneyManager::SetCountOfMoney(0);
  run.engine.step(kFrame);
  EXPECT_EQ(run.money->inFlight(), 0);
  // The cap is checked after every frame, because a later landing would hide an overshoot.
  for (int i = 0; i < 40; ++i) {
    game::GunMoneySystem::SetCountOfGunMoney(game::GunMoneySystem::CountOfGunMoney() + 1);
    run.engine.step(kFrame);
    EXPECT_LE(run.guns->inFlight(), game::WalletFlight::kMostInFlight);
  }
}

TEST(WalletFlight, AnIconLandsOnItsWallet) {
  HudRun run;
  ASSERT_NE(run.guns, nullptr);
  game::GunMoneySystem::SetCountOfGunMoney(game::GunMoneySystem::CountOfGunMoney() + 1);
  run.engine.step(kFrame);
  ASSERT_EQ(run.tokens(*run.guns).size(), 1u);
  // The icon is destroyed when it lands, so it is held by a reference that can tell when it is
  // gone.
  tl::Ref<tl::GameObject> token(run.tokens(*run.guns).front());
  const tl::Vec3 goal = run.guns->getComponent<tl::Rect>()->screenPosition();
  tl::Vec3 last{0.0f};
  while (token.alive()) {
    // Read before the step, because the landing step leaves no icon to ask. The last place is
    // therefore a little short of the goal, hence the 25 pixel tolerance.
    last = token->getComponent<tl::Rect>()->screenPosition();
    run.engine.step(kFrame);
  }
  EXPECT_LT(glm::length(tl::Vec2(last) - tl::Vec2(goal)), 25.0f) << "its last place is nearly on the icon";
}

}  // namespace
