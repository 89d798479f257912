/*
 * Checks two kinds of wallet that treat scenes and saved keys in opposite ways. The level wallets
 * are reached through static calls, clamp a negative balance to zero, write each set to its key
 * and begin every level at zero without reading the key back. MoneySystem lives in the scene as an
 * object, reads its balance from its key and carries it into the next level. It also refuses a bad
 * change and reports this by returning false. Saved values are read with a default of -1, which no
 * wallet stores, so a missing key stands out.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TestLevels.h"
#include "economy/LevelWallets.h"
#include "economy/MoneySystem.h"
#include "framework/SavedState.h"

using namespace testing_support;
using game::GunMoneySystem;
using game::MoneyManager;
using game::savedState;
using tl::Engine;

namespace {

TEST(LevelWallets, SetsBelowZeroStoreZeroAndWriteTheKey) {
  Engine engine;
  const struct {
    int set, balance;
  } cases[] = {{-7, 0}, {0, 0}, {250, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    MoneyManager::SetCountOfMoney(c.set);
    GunMoneySystem::SetCountOfGunMoney(c.set);
    EXPECT_EQ(MoneyManager::CountOfMoney(), c.balance);
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), c.balance);
    EXPECT_EQ(savedState().get(keys::PlayerCountMoney, -1), c.balance);
    EXPECT_EQ(savedState().get(keys::PlayerCountGunMoney, -1), c.balance);
  }
}

TEST(LevelWallets, EveryLevelSceneStartsBothWalletsAtZero) {
  Engine engine;
  engine.setBuildList(buildListOf(4));
  engine.loadScene(1);
  engine.step(kFrame);
  MoneyManager::SetCountOfMoney(300);
  GunMoneySystem::SetCountOfGunMoney(12);
  EXPECT_EQ(MoneyManager::GetMoneyCount(), 300);

  engine.loadScene(2);
  engine.step(kFrame);
  EXPECT_EQ(MoneyManager::CountOfMoney(), 0);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 0);
  // The keys keep the last written values: they are never read back.
  EXPECT_EQ(savedState().get(keys::PlayerCountMoney, -1), 300);
  EXPECT_EQ(savedState().get(keys::PlayerCountGunMoney, -1), 12);
  // The hook answers the new level's wallet, not the destroyed one.
  MoneyManager::SetCountOfMoney(5);
  EXPECT_EQ(MoneyManager::GetMoneyCount(), 5);
}

TEST(LevelWallets, DevelopmentModeForcesTheLevelDataBalanceEachTimeItChanges) {
  Engine engine;
  MoneyManager* money = nullptr;
  GunMoneySystem* guns = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& w = s.createObject("Wallets");
    money = &w.addComponent<MoneyManager>();
    guns = &w.addComponent<GunMoneySystem>();
    // Both flags and amounts are set inside the builder, before the first frame, so the forced
    // balance must already stand when loading is done.
    money->isGameDevMod = guns->isGameDevMod = true;
    money->currentMoneyAmount = 500;
    guns->currentMoneyAmount = 7;
  });
  EXPECT_EQ(MoneyManager::CountOfMoney(), 500) << "from the first frame";
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 7);
  EXPECT_EQ(savedState().get(keys::PlayerCountMoney, -1), -1) << "forcing writes no key";

  MoneyManager::SetCountOfMoney(20);  // spending goes on as usual while the level data is unchanged
  engine.step(kFrame);
  EXPECT_EQ(MoneyManager::CountOfMoney(), 20);

  // Only a changed amount forces the balance again. The 20 left by spending lasted while the level
  // data stayed at 500, and 800 now replaces it.
  money->currentMoneyAmount = 800;
  engine.step(kFrame);
  EXPECT_EQ(MoneyManager::CountOfMoney(), 800);
}

TEST(MoneySystem, KeepsItsBalanceAcrossScenesAndRefusesBadChanges) {
  Engine engine;
  engine.setBuildList(buildListOf(3));
  // Written before the load, because this is where the new wallet gets its opening 40.
  savedState().set(keys::PlayerMoney, 40);
  engine.loadScene(1);
  engine.step(kFrame);
  auto* wallet = engine.scene().findObjectOfType<game::MoneySystem>();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->PlayerMoney(), 40);

  EXPECT_FALSE(wallet->Add(0));
  EXPECT_FALSE(wallet->Add(-5));
  // One more than the balance of 40, so it is refused whole and takes nothing.
  EXPECT_FALSE(wallet->Decrement(41));
  EXPECT_EQ(wallet->PlayerMoney(), 40);
  EXPECT_TRUE(wallet->IsPurchasable(40));
  EXPECT_FALSE(wallet->IsPurchasable(41));
  EXPECT_TRUE(wallet->Add(10));
  // 40 + 10 = 50, so the full balance can be spent down to exactly zero.
  EXPECT_TRUE(wallet->Decrement(50));
  EXPECT_EQ(wallet->PlayerMoney(), 0);
  wallet->SetPlayerMoney(-3);
  EXPECT_EQ(savedState().get(keys::PlayerMoney, -1), 0);
  EXPECT_TRUE(wallet->Add(70));

  // More than the balance can hold, or a negative price, leaves it as it is.
  EXPECT_FALSE(wallet->Add(std::numeric_limits<int>::max()));
  EXPECT_FALSE(wallet->Decrement(-5));
  // The smallest int has no positive counterpart, so a check that negated the price would
  // overflow.
  EXPECT_FALSE(wallet->Decrement(std::numeric_limits<int>::min()));
  EXPECT_EQ(wallet->PlayerMoney(), 70);
  EXPECT_EQ(savedState().get(keys::PlayerMoney, -1), 70);
  // 70 + (max - 70) lands exactly on the largest int. One more would overflow, so the next Add
  // must be refused.
  EXPECT_TRUE(wallet->Add(std::numeric_limits<int>::max() - 70)) << "up to the largest balance";
  EXPECT_FALSE(wallet->Add(1));
  EXPECT_EQ(wallet->PlayerMoney(), std::numeric_limits<int>::max());
  wallet->SetPlayerMoney(70);

  engine.loadScene(2);
  engine.step(kFrame);
  // Looked up anew, since the earlier pointer belongs to the scene that was left.
  EXPECT_EQ(engine.scene().findObjectOfType<game::MoneySystem>()->PlayerMoney(), 70);
}

}  // namespace
