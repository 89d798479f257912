// The army's progress in shipped levels: the rank and weapon ladders in the HUD, the rank pop-up
// that pauses the game, the skins by rank and the weapon models' stats.
#include "UpgradeLevelFixture.h"
#include "army/PopUpRanksManager.h"
#include "army/SkinZirazManager.h"
#include "army/WeaponStatsApplier.h"
#include "persistence/Keys.h"
#include "platform/ui/Graphics.h"
#include "player/PlayerAIController.h"

namespace army_test {
namespace {

// The names of the shown children of `path`.
std::vector<std::string> shownChildren(const Level& l, const std::string& path) {
  std::vector<std::string> out;
  // Looks at each child's own flag, so the shown icon is found even when a parent is hidden.
  for (tl::GameObject* c : l.at(path).children())
    if (c->activeSelf()) out.push_back(c->name());
  return out;
}
using Names = std::vector<std::string>;

// The saved rank icon counts from 1 while the upgrade count starts at 0, so four upgrades lead to
// icon 5.
TEST(Ranks, AFreshSaveShowsTheFirstRankAndFourCountUpgradesStepTheLadderToTheFifth) {
  Level l(3);
  const std::string ui = Level::kUi;
  EXPECT_EQ(shownChildren(l, ui + "RankLadder"), Names{"Rank_01"});
  EXPECT_EQ(shownChildren(l, ui + "WeaponLadder"), Names{"Weapon_1"});
  EXPECT_EQ(game::savedState().get(keys::RankIcon, 0), 1);
  EXPECT_EQ(shownChildren(l, ui + "RankInfo"), Names{"Info_01"});

  auto& popUp = l.get<army::PopUpRanksManager>(ui + "RankPopUp");
  game::MoneyManager::SetCountOfMoney(5000);
  l.standAt(std::string(Level::kPads) + "CountPad");
  l.tap();
  ASSERT_TRUE(l.runUntil(
      [&] {
        // A rank pop-up stops time and with it the payment, so the wait has to close each one
        // itself or it would never reach the fourth upgrade.
        if (popUp.IsPressed()) l.closePopUp();
        return l.army->UpgradeCountTime() >= 4;
      },
      20));
  // Leaving the pad ends the payment, so the money left over cannot buy a fifth upgrade before the
  // checks.
  l.walkAway();
  l.run(0.1f);
  EXPECT_EQ(l.army->UpgradeCountTime(), 4);
  EXPECT_EQ(shownChildren(l, ui + "RankLadder"), Names{"Rank_05"});
  EXPECT_EQ(game::savedState().get(keys::RankIcon, 0), 5);
  EXPECT_EQ(shownChildren(l, ui + "RankInfo"), Names{"Info_05"});
}

// All 50 coins are spent, yet they fill only half the gauge. Ladder and saved rank step on whole
// upgrades alone.
TEST(Ranks, APartPaymentStepsNoLadderAndTheGaugeKeepsItsProgress) {
  Level l(1);
  game::MoneyManager::SetCountOfMoney(50);
  l.standAt(std::string(Level::kPads) + "CountPad");
  l.tap();
  l.run(1);
  l.walkAway();
  l.run(0.5f);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0);
  EXPECT_NEAR(game::savedState().get(keys::FillImageUpgradeCountUnit, 0.0f), 0.5f, 1e-4);
  EXPECT_EQ(shownChildren(l, std::string(Level::kUi) + "RankLadder"), Names{"Rank_01"});
  EXPECT_EQ(game::savedState().get(keys::RankIcon, 0), 1);
}

TEST(Ranks, AtTheEndOfALadderTheLastIconStays) {
  // The icon is saved before the scene loads, so the ladder starts on its last step and the
  // purchase below has nowhere further to go.
  Level l(2, [] { game::savedState().set(keys::WeaponIcon, 4); });
  const std::string ladder = std::string(Level::kUi) + "WeaponLadder";
  EXPECT_EQ(shownChildren(l, ladder), Names{"Weapon_4"}) << "a reload shows the icon reached";
  game::GunMoneySystem::SetCountOfGunMoney(100);
  l.standAt(std::string(Level::kPads) + "LevelPad");
  l.tap();
  l.run(2.5f);  // 50 steps, one every other frame
  // Without this check the test could pass for the wrong reason: a ladder also stays put when
  // nothing was bought.
  ASSERT_EQ(l.army->UpgradeUnitLvl(), 1) << "a whole unit level bought, its gauge emptied";
  EXPECT_EQ(shownChildren(l, ladder), Names{"Weapon_4"});
  EXPECT_EQ(game::savedState().get(keys::WeaponIcon, 0), 4);
}

// Starting from one saved upgrade, the next purchase makes two and opens the pop-up.
TEST(Ranks, TheRankPopUpStopsTimeUntilItsButtonIsPressedAndThenThePaymentGoesOn) {
  Level l(3, [] { game::savedState().set(keys::UpgradeCountTime, 1); });
  auto& popUp = l.get<army::PopUpRanksManager>(std::string(Level::kUi) + "RankPopUp");
  tl::GameObject& panel = l.at(std::string(Level::kUi) + "RankPopUp/Panel");
  EXPECT_FALSE(panel.activeSelf());
  game::MoneyManager::SetCountOfMoney(1000);
  l.standAt(std::string(Level::kPads) + "CountPad");
  l.tap();
  // `IsPressed` is true here while the pop-up is open and waiting for its button, not after the
  // button was used.
  ASSERT_TRUE(l.runUntil([&] { return popUp.IsPressed(); }, 5));
  EXPECT_EQ(l.army->UpgradeCountTime(), 2);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(l.engine.time().timeScale(), 0);

  // Both amounts are read once time has stopped, as the payment may have taken more after the
  // upgrade.
  const int money = game::MoneyManager::CountOfMoney();
  const int left = l.army->RequiredMoneyForUnitCountUpgrade();
  // The engine still steps its frames at time scale 0, so unchanged amounts show that the payment
  // itself waits.
  l.run(2);
  EXPECT_EQ(game::MoneyManager::CountOfMoney(), money) << "paused";
  EXPECT_EQ(l.army->RequiredMoneyForUnitCountUpgrade(), left);

  l.closePopUp();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(l.engine.time().timeScale(), 1);
  // The leader has not moved and there is no new tap, so the payment must resume by itself.
  l.run(0.3f);
  EXPECT_LT(game::MoneyManager::CountOfMoney(), money) << "the leader still stands there and pays on";
}

TEST(Ranks, ArmyUnitsWearTheSkinOfTheRankAndTheLastOnePastTheEnd) {
  Level l(3);
  l.at("HomeArea/Pubs/Pub_0").setActive(true);
  // The assertion also protects the `front()` below, which must not be called on an empty list.
  ASSERT_TRUE(l.runUntil([&] { return !l.at("HomeArea/Squad").children().empty(); }, 3)) << "a unit walks out of pub 0";
  tl::GameObject& unit = *l.at("HomeArea/Squad").children().front();
  struct Case {
    int rank;
    Names shown;
  };
  // One unit goes through all cases in turn. Rank 6 lies past the last skin and stays at Skin_3;
  // rank 1 comes last to show that the skin also follows the rank back down.
  for (const Case& c : {Case{0, {"Skin_0"}}, Case{2, {"Skin_2"}}, Case{3, {"Skin_3"}}, Case{6, {"Skin_3"}}, Case{1, {"Skin_1"}}}) {
    SCOPED_TRACE(c.rank);
    l.army->SetUpgradeCountTime(c.rank);
    // The rank is set directly, without a purchase, and the unit gets one frame to change its
    // skin.
    l.engine.step(kFrame);
    Names shown;
    for (tl::GameObject* s : unit.findChild("Skins")->children())
      if (s->activeSelf()) shown.push_back(s->name());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(Ranks, AWeaponModelShownForTheFirstTimeGivesItsUnitItsDamageAndInterval) {
  Level l(3);
  l.at("HomeArea/Pubs/Pub_0").setActive(true);
  ASSERT_TRUE(l.runUntil([&] { return !l.at("HomeArea/Squad").children().empty(); }, 3));
  tl::GameObject& unit = *l.at("HomeArea/Squad").children().front();
  auto& ai = *unit.getComponent<player::PlayerAIController>();
  tl::GameObject& tier1 = *unit.findChild("HandSocket")->findChild("Weapon_1");
  const auto& stats = *tier1.getComponent<army::WeaponStatsApplier>();
  // The two damages must differ beforehand, or the equality after the switch would prove nothing.
  ASSERT_NE(stats.weaponDamage, ai.Damage()) << "the reforged tier hits harder than the unit's first gun";
  // Showing the model is the only trigger: no upgrade is bought, and one frame later the unit has
  // its stats.
  tier1.setActive(true);
  l.engine.step(kFrame);
  EXPECT_EQ(ai.Damage(), stats.weaponDamage);
  EXPECT_FLOAT_EQ(ai.TimeBetweenAttacks(), stats.timeBetweenAttacks);
}

}  // namespace
}  // namespace army_test
