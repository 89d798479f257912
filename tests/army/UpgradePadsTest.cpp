// The upgrade pads of the home area in shipped levels: the count pad up to the level's cap, the
// unit-level pad's gun tokens, the vehicle pads behind their pub and rank gates, and the capacity
// label.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "UpgradeLevelFixture.h"
#include "army/CapacityTextShower.h"
#include "army/PopUpRanksManager.h"
#include "army/UnitLvlUpgradeSystem.h"
#include "army/UnitsCountupgradeSystem.h"
#include "army/VehicleButtonsManager.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "facilities/PubUnlockController.h"
#include "persistence/Keys.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace army_test {
namespace {

// Walks the scene and adds each name comparison as 0 or 1, so the result is the number of exact
// matches and 0 means that no such object was visited.
int named(const tl::Scene& scene, const std::string& name) {
  int n = 0;
  scene.visit([&](tl::GameObject& o) { n += o.name() == name; });
  return n;
}

TEST(UpgradePads, Level1sCountPadSellsTwoUpgradesThenShowsItsMaxLabelAndTakesNoMore) {
  Level l(1);
  const std::string pad = std::string(Level::kPads) + "CountPad";
  auto& popUp = l.get<army::PopUpRanksManager>(std::string(Level::kUi) + "RankPopUp");
  // The two sales cost 100 and 125, which leaves 175. The wallet is therefore not empty when the
  // cap stops the pad, and one more token would show in the balance.
  game::MoneyManager::SetCountOfMoney(400);
  l.standAt(pad);
  l.tap();
  // Polls before each frame and stops as soon as the pop-up is up, so the leader is still standing
  // on the pad when it closes.
  ASSERT_TRUE(l.runUntil([&] { return popUp.IsPressed(); }, 10)) << "the second upgrade earns rank 2 and its pop-up";
  EXPECT_EQ(l.army->UpgradeCountTime(), 2);
  l.closePopUp();
  EXPECT_FALSE(popUp.IsPressed());
  ASSERT_TRUE(army::UnitsCountupgradeSystem::isForCurrentLvlMaxed) << "rank 2 is level 1's cap";

  // The leader has not left the pad, and closing the pop-up was itself a press and release, so the
  // pad has had what starts a payment. Only the cap holds it back during this time.
  l.run(1.5f);
  EXPECT_EQ(l.army->UpgradeCountTime(), 2) << "no third upgrade in level 1";
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 400 - 100 - 125);
  EXPECT_EQ(named(*l.scene, "DollarToken"), 0) << "no token flies into a maxed pad, although the leader is on it";
  EXPECT_FALSE(l.at(pad + "/Canvas/Price").activeSelf());
  EXPECT_TRUE(l.at(pad + "/Canvas/MaxForLevel").activeSelf());
}

TEST(UpgradePads, TheLevelPadFliesABigGunEveryQuarterSecondWhileGunMoneyLastsAndRaisesTheLevel) {
  Level l(2);
  const std::string pad = std::string(Level::kPads) + "LevelPad";
  tl::Label& lvl = l.get<tl::Label>(pad + "/Canvas/Lvl");
  EXPECT_EQ(lvl.text, "LVL 1") << "unit level 0";
  // 60 is less than the price of 100 on purpose: the pad has to run dry in the middle of a
  // payment.
  game::GunMoneySystem::SetCountOfGunMoney(60);
  l.standAt(pad);
  l.tap();
  // 0.6 s holds two whole intervals of 0.25 s, at 0.25 and 0.5; the third would end at 0.75.
  l.run(0.6f);
  // These pointers may be used only until the next run, after which no gun token is left in the
  // scene.
  std::vector<tl::GameObject*> guns;
  l.scene->visit([&](tl::GameObject& o) {
    if (o.name() == "GunToken") guns.push_back(&o);
  });
  EXPECT_EQ(guns.size(), 2u) << "one token per 0.25 s";
  for (tl::GameObject* g : guns) EXPECT_EQ(g->localScale(), tl::Vec3(12)) << "scaled up twelve times";

  l.run(1.5f);  // 60 of 100 paid: the wallet is empty
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 0);
  EXPECT_EQ(named(*l.scene, "GunToken"), 0) << "no token without gun money";
  // The image keeps showing the part already paid: 60 / 100 = 0.6.
  EXPECT_NEAR(l.get<army::UnitLvlUpgradeSystem>(pad).fillUpgradeImage->fillAmount(), 0.6f, 1e-4);

  // 100 pays the whole price by itself, so the outcome does not depend on whether the earlier 60
  // still counts.
  game::GunMoneySystem::SetCountOfGunMoney(100);
  // Leaving and coming back gives the pad a new entry, and the tap after it a new release, so
  // payment can start again.
  l.walkAway();
  l.standAt(pad);
  l.tap();
  l.run(1.5f);
  EXPECT_EQ(l.army->UpgradeUnitLvl(), 1);
  // The label is one ahead of the stored level: level 0 reads LVL 1 and level 1 reads LVL 2.
  EXPECT_EQ(lvl.text, "LVL 2");
}

// Level 1 teaches one thing at a time: its home shows the count pad, the pubs, the attack zone,
// the chest and the weapon house, and hides the unit-level and vehicle pads (with the vehicles'
// lock) and the exchanger, which the next levels show.
TEST(UpgradePads, Level1sHomeHidesTheLevelAndVehiclePadsAndTheExchangerThatLevel2Shows) {
  // Both levels must show these parts. The second list is compared with `level > 1`, so it must be
  // hidden in level 1 and shown in level 2.
  const char* const kept[] = {"UpgradePadsSet/CountPad", "UpgradePadsSet/CapacityCanvas", "Pubs/PubZone_0",
                              "Pubs/PubZone_1", "Pubs/PubZone_2", "AttackZone", "Chest", "WeaponHouseSet"};
  const char* const later[] = {"UpgradePadsSet/LevelPad", "UpgradePadsSet/VehiclePads", "UpgradePadsSet/VehicleLock",
                               "Exchanger"};
  for (int level : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    // A new Level on each pass brings its own engine and an empty save, so nothing bought in level
    // 1 reaches level 2.
    Level l(level);
    for (const char* part : kept) EXPECT_TRUE(l.at(std::string("HomeArea/") + part).activeInHierarchy()) << part;
    for (const char* part : later) EXPECT_EQ(l.at(std::string("HomeArea/") + part).activeInHierarchy(), level > 1) << part;
    EXPECT_TRUE(l.at(std::string(Level::kUi) + "WeaponLadder/Weapon_1").activeSelf())
        << "the weapon ladder shows the first tier on a fresh save, with or without its pad";

    // A hidden pad takes nothing.
    game::GunMoneySystem::SetCountOfGunMoney(100);
    // The lookup also finds inactive objects, so in level 1 the leader really stands where the
    // hidden pad is, with enough gun money for one level.
    l.standAt(std::string(Level::kPads) + "LevelPad");
    l.tap();
    l.run(2.5f);
    EXPECT_EQ(l.army->UpgradeUnitLvl(), level > 1 ? 1 : 0);
  }
}

// The pads' gates: the vehicle pad and its lock open from rank count 5, and only once a pub has
// been bought in this load.
TEST(UpgradePads, TheVehiclePadAndItsLockOpenAtRank5AfterAPubIsBought) {
  // The rank count is written before the scene loads, so the level starts with it. 4 is one below
  // the gate of 5.
  Level l(3, [] { game::savedState().set(keys::UpgradeCountTime, 4); });
  const std::string pads = std::string(Level::kPads) + "VehiclePads/";
  auto& pad = l.get<army::VehicleCountUpgradeSystem>(pads + "VehiclePad_0");
  tl::GameObject& price = l.at(pads + "VehiclePad_0/Canvas/Price");
  tl::GameObject& lock = l.at(std::string(Level::kPads) + "VehicleLock");
  l.run(0.1f);
  EXPECT_TRUE(pad.IsLockedUpgrading());
  EXPECT_FALSE(price.activeSelf());
  EXPECT_TRUE(lock.activeSelf());

  // Raises the rank alone, which separates the two conditions: the lock must go away while the pad
  // stays closed.
  l.army->SetUpgradeCountTime(5);
  l.run(0.1f);
  EXPECT_TRUE(pad.IsLockedUpgrading()) << "no pub bought yet";
  EXPECT_FALSE(price.activeSelf());
  EXPECT_FALSE(lock.activeSelf()) << "the lock follows the rank alone";

  game::GunMoneySystem::SetCountOfGunMoney(100);
  l.standAt("HomeArea/Pubs/PubZone_0/Zone");
  l.tap();
  // Waits on the flag instead of a fixed time, and stops the test if the pub is not bought within
  // 5 s, since the checks below need it.
  ASSERT_TRUE(l.runUntil([] { return facilities::PubUnlockController::isUnlockedPub; }, 5)) << "pub 0 bought";
  l.run(0.1f);
  EXPECT_FALSE(pad.IsLockedUpgrading());
  EXPECT_TRUE(price.activeSelf());
}

// Switching a vehicle pad off in play keeps the spawner's subscription: the pad, on again, still
// sells its vehicle; a pad switched off while paying stops its own run.
TEST(UpgradePads, AVehiclePadSwitchedOffAndOnAgainStillSellsItsVehicle) {
  Level l(3, [] { game::savedState().set(keys::UpgradeCountTime, 5); });
  const std::string pad = std::string(Level::kPads) + "VehiclePads/VehiclePad_0";
  // Opens the pub gate directly, after the load, so the test needs neither the walk to a pub nor
  // the 100 gun money for one.
  facilities::PubUnlockController::isUnlockedPub = true;
  l.run(0.5f);
  // This first switch happens with nobody on the pad; the second one, further down, comes during a
  // payment.
  l.at(pad).setActive(false);
  l.run(0.1f);
  l.at(pad).setActive(true);
  l.run(0.1f);
  game::GunMoneySystem::SetCountOfGunMoney(500);
  l.standAt(pad);
  l.tap();
  l.run(0.5f);
  // The balance right before the switch-off. It must already be below 500, or the later equality
  // would also hold for a pad that had never started.
  const int paying = game::GunMoneySystem::CountOfGunMoney();
  ASSERT_LT(paying, 500) << "the pad, switched off and on again, takes payment";
  l.at(pad).setActive(false);
  l.run(1);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), paying) << "the pad switched off stopped its run";
  // The leader leaves while the pad is off, so that standing there afterwards is a fresh entry
  // into its trigger.
  l.walkAway();
  l.at(pad).setActive(true);
  l.run(0.1f);
  l.standAt(pad);
  l.tap();
  l.run(3);
  EXPECT_EQ(l.army->CountOfVehicles(), 2);
  // The vehicle costs 100 in total: 500 - 100 = 400. What was taken before the switch-off is part
  // of that sum, so the pad must not charge it twice.
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 400);
}

TEST(UpgradePads, OfThreeVehiclePadsTheFirstTwoShowAsBoughtAndOnlyTheThirdTakesPayment) {
  // The shipped content with the home area's three vehicle pads all shown (the template shows
  // one).
  testing_support::TempDir dir;
  // Works on a copy in a temporary folder, so the edit below does not touch the content that the
  // other tests load.
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(game::contentDir(), content, std::filesystem::copy_options::recursive);
  const std::filesystem::path set = content / "templates" / "sets" / "UpgradePadsSet.json";
  nlohmann::ordered_json doc;
  // The stream is a temporary that closes at the end of this statement, before the same file is
  // opened for writing.
  std::ifstream(set) >> doc;
  // Dropping the "active" key from each vehicle pad leaves it at its default, which is shown. The
  // ordered document keeps the other keys in their order.
  for (auto& child : doc["root"]["children"])
    if (child["name"] == "VehiclePads")
      for (auto& pad : child["children"]) pad.erase("active");
  // This temporary closes here too, which flushes the text to disk before the level reads it.
  std::ofstream(set) << doc.dump(1);

  Level l(3, [] { game::savedState().set(keys::UpgradeCountTime, 5); }, content.string());
  const std::string pads = std::string(Level::kPads) + "VehiclePads/";
  facilities::PubUnlockController::isUnlockedPub = true;
  l.run(0.5f);
  auto pad = [&](int i) -> army::VehicleCountUpgradeSystem& {
    return l.get<army::VehicleCountUpgradeSystem>(pads + "VehiclePad_" + std::to_string(i));
  };
  // Proves that the edit of the template took effect before the pads are addressed by the indices
  // 0 to 2.
  ASSERT_EQ(l.get<army::VehicleButtonsManager>(std::string(Level::kPads) + "VehiclePads").Buttons().size(), 3u);
  // A bought pad is recognised by three signs together: the upgraded flag, a disabled collider and
  // a fully opaque wheel. The pad still for sale has a dimmed wheel.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(pad(i).IsUpgraded()) << i;
    EXPECT_FALSE(pad(i).Coll()->enabled()) << i;
    EXPECT_FLOAT_EQ(pad(i).wheelImage->alpha(), 1) << "shown as bought";
  }
  EXPECT_FALSE(pad(2).IsUpgraded());
  EXPECT_FLOAT_EQ(pad(2).wheelImage->alpha(), army::VehicleCountUpgradeSystem::kDimAlpha);

  // 500 would pay for several vehicles at 100 each, so an unchanged balance on pad 0 is a refusal
  // and not a lack of money.
  game::GunMoneySystem::SetCountOfGunMoney(500);
  l.standAt(pads + "VehiclePad_0");
  l.tap();
  l.run(1);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 500) << "a bought pad takes nothing";
  l.walkAway();
  l.standAt(pads + "VehiclePad_2");
  l.tap();
  l.run(2.5f);
  EXPECT_EQ(l.army->CountOfVehicles(), 2);
  EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), 400);
  EXPECT_FALSE(pad(2).Coll()->enabled()) << "each pad sells one position";
}

TEST(UpgradePads, TheCapacityLabelCountsTheUnlockedPositionsAndShowsMaxWhenAllAre) {
  struct Case {
    int units;
    const char* text;
    bool max;
  };
  // -1 stands for a save without a unit count, where the level starts with 5 positions. 24 is the
  // case in which all are unlocked.
  for (const Case& c : {Case{-1, "CAPACITY 5", false}, Case{24, "CAPACITY 24", true}}) {
    SCOPED_TRACE(c.text);
    // The lambda runs inside the constructor, before the scene loads, so capturing the loop's case
    // by reference is enough.
    Level l(1, [&] {
      if (c.units >= 0) game::savedState().set(keys::UnitCount, c.units);
    });
    l.run(0.1f);
    const std::string canvas = std::string(Level::kPads) + "CapacityCanvas/";
    EXPECT_EQ(l.get<tl::Label>(canvas + "Capacity").text, c.text);
    EXPECT_EQ(l.at(canvas + "Max").activeSelf(), c.max);
    // The icon and the max label exclude each other. The icon is switched as a component and the
    // label as an object, hence the two kinds of check.
    EXPECT_EQ(l.get<tl::Image>(canvas + "Icon").enabled(), !c.max);
  }
}

}  // namespace
}  // namespace army_test
