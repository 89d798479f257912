// The weapon reforger of the shipped home area: gun money fed in becomes reforged weapons on the
// stack, army units take one on their way out, and the upgrade zone raises the weapon level and
// the capacity for the rest of the load.
#include "army/UpgradeLevelFixture.h"
#include "army/WeaponsUnitsHandler.h"
#include "facilities/PubUnlockController.h"
#include "facilities/ReforgeWeaponUpgradeController.h"
#include "facilities/ReforgeWeaponsController.h"
#include "persistence/Keys.h"
#include "player/PlayerAIController.h"

namespace {

using army_test::Level;

// Ends with a slash so that a child's path can be added directly.
constexpr const char* kSet = "HomeArea/ReforgerSet/";

// Binds the parts of the reforger when it is created from a Level. The Level must stay the first
// member, because the initializers after it look up their objects through it. The references
// belong to the scene loaded at that moment, so a new load needs a new Reforger.
struct Reforger {
  Level& l;
  facilities::ReforgeWeaponsController& feed =
      l.get<facilities::ReforgeWeaponsController>(std::string(kSet) + "ReforgerHouse/FeedZone");
  facilities::ReforgeWeaponUpgradeController& upgrade =
      l.get<facilities::ReforgeWeaponUpgradeController>(std::string(kSet) + "ReforgeUpgradeZone/Zone");
  tl::GameObject& storage = l.at(std::string(kSet) + "ReforgerHouse/Storage");

  // Buys pub 0 and then the reforger, as a player does (the reforger wants a pub and rank 3).
  void buy() {
    // One sum pays for both purchases, as the wallet is not filled again in between. The pub comes
    // first because the reforger's zone stays locked without it. A failed ASSERT in this helper
    // leaves only the helper; the calling test goes on.
    game::GunMoneySystem::SetCountOfGunMoney(250);
    l.standAt("HomeArea/Pubs/PubZone_0/Zone");
    l.tap();
    ASSERT_TRUE(l.runUntil([] { return facilities::PubUnlockController::isUnlockedPub; }, 8));
    l.standAt(std::string(kSet) + "ReforgerZone/Zone");
    l.tap();
    ASSERT_TRUE(l.runUntil([&] { return l.at(std::string(kSet) + "ReforgerHouse").activeSelf(); }, 30)) << "reforger bought";
  }
  void feedWith(int gunMoney) {
    // Sets the wallet instead of adding to it, so whatever buy() left over has no effect on the
    // amounts a test expects.
    game::GunMoneySystem::SetCountOfGunMoney(gunMoney);
    l.standAt(std::string(kSet) + "ReforgerHouse/FeedZone");
    l.tap();
  }
};

void rank3() { game::savedState().set(keys::UpgradeCountTime, 3); }

// The 25 guns pay for two weapons at 10 each, and the last 5 go into the third, which leaves 5 of
// its price to pay. The second half checks that new money and a tap do not restart the feed while
// the leader stays inside.
TEST(Reforger, FeedingMakesAWeaponForEachPriceAndKeepsWhatIsLeftOfTheNext) {
  Level l(2, rank3);
  Reforger r{l};
  r.buy();
  r.feedWith(25);  // a weapon costs 10 at weapon level 1
  ASSERT_TRUE(l.runUntil([] { return game::GunMoneySystem::CountOfGunMoney() == 0; }, 15));
  l.run(0.5f);
  EXPECT_EQ(r.storage.childCount(), 2);
  EXPECT_EQ(r.feed.RequiredMoneyForUpgrade(), 5);
  EXPECT_TRUE(r.feed.IsUpgrading()) << "an empty wallet leaves the feed set until the leader steps out";

  game::GunMoneySystem::SetCountOfGunMoney(30);
  l.tap();
  l.run(2);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 30) << "a release without stepping out starts nothing";
  l.walkAway();
  EXPECT_FALSE(r.feed.IsUpgrading());
}

TEST(Reforger, TheStackFillsTwoColumnsUpToTheCapacityAndAFullStackStopsTheFeed) {
  Level l(2, rank3);
  Reforger r{l};
  r.buy();
  // Far more than the 150 that 15 weapons cost, so it must be the capacity and not an empty wallet
  // that ends the feed.
  r.feedWith(1000);
  ASSERT_TRUE(l.runUntil([&] { return r.storage.childCount() == 15; }, 120));
  l.run(4);  // the last weapons land
  EXPECT_EQ(r.storage.childCount(), 15);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 1000 - 15 * 10) << "the feed stopped at the capacity";
  struct Row {
    int n;
    tl::Vec3 offset;
  };
  // A column takes eight weapons, 0.25 apart: weapon 7 lies at 7 * 0.25 = 1.75. The second column
  // is one unit back and starts a step higher, so weapon 8 lies at 0.25 and weapon 14 at 0.25 + 6
  // * 0.25 = 1.75.
  for (const Row& row : {Row{0, {0, 0, 0}}, Row{7, {0, 1.75f, 0}}, Row{8, {0, 0.25f, -1}}, Row{14, {0, 1.75f, -1}}}) {
    const tl::Vec3 d = r.storage.child(row.n)->position() - r.storage.position();
    EXPECT_NEAR(glm::distance(d, row.offset), 0.0f, 1e-3f) << "weapon " << row.n;
  }
  // Stepping out and back in rules out the stale state of the last run, so the refusal below can
  // be put down to the full stack.
  l.walkAway();
  l.standAt(std::string(kSet) + "ReforgerHouse/FeedZone");
  l.tap();
  l.run(1);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 850) << "a full stack refuses to start";
  EXPECT_FALSE(r.feed.IsUpgrading());
}

TEST(Reforger, UnitsLeavingThePubTakeAReforgedWeaponAndFireWithItsStats) {
  Level l(2, rank3);
  // No enemy squad walks in on the home's units during their long walk to the stack.
  l.scene->destroy(*l.scene->findObject("Enemies"));
  Reforger r{l};
  r.buy();
  r.feedWith(40);
  ASSERT_TRUE(l.runUntil([&] { return r.storage.childCount() == 4; }, 20));
  // The squad stands full by now: one more squad position brings out a unit that fetches first.
  const int before = r.storage.childCount();
  game::MoneyManager::SetCountOfMoney(1000);
  l.standAt(std::string(Level::kPads) + "CountPad");
  l.tap();
  // The condition also acts: it closes the rank pop-up whenever it finds it open, while it waits
  // for the count to go from 3 to 4.
  ASSERT_TRUE(l.runUntil(
      [&] {
        if (l.at(std::string(Level::kUi) + "RankPopUp/Panel").activeSelf()) l.closePopUp();
        return l.army->UpgradeCountTime() == 4;
      },
      10));
  l.walkAway();
  tl::GameObject* squad = l.scene->findObject("HomeArea/Squad");
  // Walks the squad's children afresh on each call, because the new unit joins while the test is
  // waiting. Units without a weapons handler are passed over.
  auto armed = [&] {
    int n = 0;
    for (tl::GameObject* unit : squad->children())
      if (auto* w = unit->getComponentInChildren<army::WeaponsUnitsHandler>(); w && w->IsTakenWeapon()) ++n;
    return n;
  };
  ASSERT_TRUE(l.runUntil([&] { return armed() >= 1; }, 30)) << "a unit fetched a weapon";
  l.run(0.1f);
  EXPECT_LT(r.storage.childCount(), before);
  // Units that have not fetched a weapon are skipped. The wait above has already found at least
  // one that has, so the checks in this loop do get a unit to look at.
  for (tl::GameObject* unit : squad->children()) {
    auto* w = unit->getComponentInChildren<army::WeaponsUnitsHandler>();
    if (!w || !w->IsTakenWeapon()) continue;
    EXPECT_FALSE(w->Weapons()[0]->activeSelf());
    EXPECT_TRUE(w->Weapons()[1]->activeSelf()) << "the model of weapon level 1";
    EXPECT_EQ(unit->getComponent<player::PlayerAIController>()->Damage(), 22) << "it fires with that model's stats";
  }
}

TEST(Reforger, TheUpgradeZoneOpensAtRank13RaisesLevelAndCapacityAndEveryLoadStartsAgain) {
  {
    Level l(2, [] { game::savedState().set(keys::UpgradeCountTime, 12); });
    Reforger r{l};
    l.run(0.2f);
    EXPECT_TRUE(r.upgrade.IsLockedUpgrading()) << "rank 12";
  }
  Level l(2, [] { game::savedState().set(keys::UpgradeCountTime, 13); });
  Reforger r{l};
  l.run(0.2f);
  EXPECT_FALSE(r.upgrade.IsLockedUpgrading()) << "rank 13";
  EXPECT_EQ(r.upgrade.WeaponLvl(), 1);
  EXPECT_EQ(r.upgrade.WeaponsCapacity(), 15);
  game::GunMoneySystem::SetCountOfGunMoney(200);
  l.standAt(std::string(kSet) + "ReforgeUpgradeZone/Zone");
  l.tap();
  ASSERT_TRUE(l.runUntil([&] { return r.upgrade.IsBoughtHouse(); }, 10));
  EXPECT_EQ(r.upgrade.WeaponLvl(), 2);
  EXPECT_EQ(r.upgrade.WeaponsCapacity(), 25);
  EXPECT_FALSE(r.upgrade.gameObject().activeSelf());
  // Both values are saved, yet the load below must ignore them and return to weapon level 1 and a
  // capacity of 15.
  EXPECT_EQ(game::savedState().get(keys::WeaponLvl, 0), 2);
  EXPECT_EQ(game::savedState().get(keys::WeaponsCapacity, 0), 25);
  EXPECT_EQ(r.feed.RequiredMoneyForUpgrade(), 10) << "the price of the weapon in hand stays";

  l.engine.loadScene(2);
  l.engine.step(testing_support::kFrame);
  // Loading through the engine does not update the Level's own scene pointer, so it is set by
  // hand. This has to happen before the new Reforger is made, which finds its objects through that
  // pointer.
  l.scene = &l.engine.scene();
  Reforger again{l};
  EXPECT_EQ(again.upgrade.WeaponLvl(), 1) << "a load starts at weapon level 1";
  EXPECT_EQ(again.upgrade.WeaponsCapacity(), 15);
  EXPECT_TRUE(again.upgrade.gameObject().activeSelf());
}

}  // namespace
