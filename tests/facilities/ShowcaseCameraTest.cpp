// The camera's showcase of a facility that has just become available, on the shipped home area:
// after a count upgrade (by the new rank) and at the start of the first levels (the facility a
// pub purchase opens).
#include "army/UpgradeLevelFixture.h"
#include "facilities/CameraShowUnlockedUtilites.h"
#include "facilities/PubUnlockController.h"
#include "persistence/Keys.h"
#include "platform/input/Joystick.h"
#include "player/CameraFollowing.h"

namespace {

using army_test::Level;

// Pairs the showcase component with the camera it steers. A showcase is recognised by the camera's
// target and offset: (0, 25, -15) is the offset used on the leader, and (0, 20, -10) is the one
// some facilities are shown with.
struct Showcase {
  Level& l;
  facilities::CameraShowUnlockedUtilites& show = l.get<facilities::CameraShowUnlockedUtilites>("HomeArea");
  player::CameraFollowing& camera = *l.scene->findObjectOfType<player::CameraFollowing>();

  tl::GameObject* target() const { return camera.CurrentTarget(); }
  void expectOnLeader() const {
    EXPECT_EQ(target(), l.leader);
    EXPECT_EQ(camera.Offset(), tl::Vec3(0, 25, -15));
  }
  // Pays the count pad until the rank count reaches `rank`, closing the rank pop-up on the way.
  void upgradeTo(int rank) {
    // Must cover every upgrade up to the rank asked for, since the wallet is not refilled while
    // waiting. The rank is tested with >= because the pad may pay for a further upgrade before the
    // condition is looked at again.
    game::MoneyManager::SetCountOfMoney(5000);
    l.standAt(std::string(Level::kPads) + "CountPad");
    l.tap();
    ASSERT_TRUE(l.runUntil(
        [&] {
          if (l.at(std::string(Level::kUi) + "RankPopUp/Panel").activeSelf()) l.closePopUp();
          return l.army->UpgradeCountTime() >= rank;
        },
        30));
  }
  void buyPub0() {
    game::GunMoneySystem::SetCountOfGunMoney(500);
    l.standAt("HomeArea/Pubs/PubZone_0/Zone");
    l.tap();
    ASSERT_TRUE(l.runUntil([] { return facilities::PubUnlockController::isUnlockedPub; }, 8)) << "pub 0 bought";
  }
};

TEST(ShowcaseCamera, EachRankPointsAtItsFacilityAndTheOtherRanksAtNothing) {
  Level l(5);
  Showcase s{l};
  struct Row {
    int rank;
    const char* shown;  // the object's name, or null
    bool offset;
  };
  const Row rows[] = {{1, nullptr, false}, {2, nullptr, false}, {3, "ReforgerHouse", true}, {4, "Exchanger", false},
                      {5, nullptr, false}, {6, nullptr, false}, {7, "BikeHouse", true},     {8, nullptr, false},
                      {9, "GarageParent", true}, {10, "Tower_0", true}, {11, "Tower_1", true}, {12, nullptr, false}};
  for (const Row& r : rows) {
    // Starts as true so that the rows expecting false prove that the call writes the value, even
    // when it returns no target.
    bool offset = true;
    tl::GameObject* shown = s.show.targetForRank(r.rank, offset);
    EXPECT_EQ(shown ? shown->name() : std::string("none"), r.shown ? r.shown : "none") << "rank " << r.rank;
    EXPECT_EQ(offset, r.offset) << "rank " << r.rank;
  }
}

// Starts at rank 2 so that a single upgrade leads to rank 3, the reforger's. The test then follows
// the showcase to its end and checks that both the camera and the stick are given back.
TEST(ShowcaseCamera, ACountUpgradeShowsTheNewRanksFacilityHoldsTheStickAndGivesTheCameraBack) {
  Level l(2, [] { game::savedState().set(keys::UpgradeCountTime, 2); });
  Showcase s{l};
  s.expectOnLeader();
  s.upgradeTo(3);
  l.engine.step(testing_support::kFrame);
  EXPECT_EQ(s.target(), &l.at("HomeArea/ReforgerSet/ReforgerHouse"));
  EXPECT_EQ(s.camera.Offset(), tl::Vec3(0, 20, -10));
  EXPECT_TRUE(s.show.IsShowing());

  // The leader leaves the pad while the showcase is still running. The position is taken after
  // that move, so any later difference comes from the stick.
  l.walkAway();
  const tl::Vec3 before = l.leader->position();
  // The stick stays pushed from here to the end of the test. The leader must stand still during
  // the showcase and then move under the same push, without the stick being let go first.
  tl::Input::of(l.engine).setStick(tl::Vec2(0, 1));
  l.run(0.5f);
  EXPECT_NEAR(glm::distance(l.leader->position(), before), 0.0f, 1e-3f) << "the stick is held during a showcase";

  ASSERT_TRUE(l.runUntil([&] { return !s.show.IsShowing(); }, 2.0f));
  s.expectOnLeader();
  l.run(0.5f);
  EXPECT_GT(glm::distance(l.leader->position(), before), 1.0f) << "the stick moves the leader again";
  tl::Input::of(l.engine).setStick(std::nullopt);
}

// Rank 4 is the row above that has a target but no showcase offset, so the camera changes its
// target and keeps the offset it uses on the leader.
TEST(ShowcaseCamera, TheExchangeIsShownWithTheCamerasOwnOffset) {
  Level l(2, [] { game::savedState().set(keys::UpgradeCountTime, 3); });
  Showcase s{l};
  s.upgradeTo(4);
  l.engine.step(testing_support::kFrame);
  EXPECT_EQ(s.target(), &l.at("HomeArea/Exchanger"));
  EXPECT_EQ(s.camera.Offset(), tl::Vec3(0, 25, -15));
}

TEST(ShowcaseCamera, AWinDuringAShowcaseGivesTheCameraBackAtOnce) {
  Level l(2, [] { game::savedState().set(keys::UpgradeCountTime, 2); });
  Showcase s{l};
  s.upgradeTo(3);
  l.engine.step(testing_support::kFrame);
  ASSERT_TRUE(s.show.IsShowing());
  // The win is set directly in the shared game state instead of being played out. One frame must
  // then be enough to end the showcase, well before its normal time is up.
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  l.engine.step(testing_support::kFrame);
  EXPECT_FALSE(s.show.IsShowing());
  s.expectOnLeader();
}

// The opening showcase: level 2 shows the rocket launcher's zone once pub 0 opens it, level 3 the
// sniper post's, and from level 4 on nothing.
TEST(ShowcaseCamera, TheOpeningShowsWhatThePubPurchaseOpensInTheFirstLevelsOnly) {
  struct Row {
    int level;
    const char* shown;
  };
  for (const Row& r : {Row{2, "HomeArea/RocketSet/RocketUnlockZone/Zone"}, Row{3, "HomeArea/SniperSet/SniperUnlockZone/Zone"},
                       Row{5, nullptr}}) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    Level l(r.level);
    Showcase s{l};
    l.run(1);
    EXPECT_FALSE(s.show.IsShowing()) << "nothing to show before a pub is bought";
    s.buyPub0();
    // The result is kept and not asserted, because both outcomes are expected: levels 2 and 3 must
    // start a showcase within 3 s, while level 5 must let the whole wait pass without one.
    const bool shown = l.runUntil([&] { return s.show.IsShowing(); }, 3);
    if (!r.shown) {
      EXPECT_FALSE(shown);
      s.expectOnLeader();
      continue;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(s.target(), &l.at(r.shown));
    EXPECT_EQ(s.camera.Offset(), tl::Vec3(0, 20, -10));
    ASSERT_TRUE(l.runUntil([&] { return !s.show.IsShowing(); }, 2));
    s.expectOnLeader();
  }
}

}  // namespace
