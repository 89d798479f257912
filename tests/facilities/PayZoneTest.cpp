// The pay-zone mechanic on the game's zone templates: the payment run, the gauge and the price,
// releases inside and outside, leaving and coming back, an empty wallet, reloads, the pub flag,
// the facilities a pub opens, and two zones of one hooked class.
#include <cmath>

#include "PayZoneFixture.h"
#include "facilities/BikeZones.h"
#include "facilities/PubUnlockController.h"
#include "facilities/TimedFacilityZones.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "platform/render/MeshRenderer.h"

namespace facilities_test {
namespace {

using facilities::CarUnlockController;
using facilities::PubUnlockController;
using game::GunMoneySystem;
using game::MoneyManager;

// A pub zone at x 0 with its house (hidden until bought) beside it.
void pubAt(PayZoneTest& t, tl::Scene& s, int pubID, float x, const std::string& as = "PubSet") {
  // The zone's fields are filled while the scene is being built, before load() runs the first
  // frame. The pub's number also ends its saved keys, so pub 0 is read back as CheckOpenedPub0 and
  // BuyPubCost0. The house is created active; the tests expect the zone to have hidden it by the
  // end of that first frame.
  tl::GameObject& z = t.zone(s, "PubZone", as, x);
  tl::GameObject& house = s.createObject("PubHouse", &z);
  auto* pub = z.findChild("Zone")->getComponent<PubUnlockController>();
  pub->pubID = pubID;
  pub->numberOfPub = pubID;
  pub->pubHouse = &house;
}

// Follows one whole purchase frame by frame. The wallet starts at 150 and the price at 100, so 50
// must be left over. That rest matters: a zone that went on paying after it opened would still
// find money to take.
TEST_F(PayZoneTest, ACostOf100DrainsOnePerStepFillsTheGaugeByAHundredthAndOpensAt0) {
  // The build function has to be set before load(), because the scene entry made in SetUp calls it
  // during loading. Changing it later affects the next load and not the scene already running.
  build = [this](tl::Scene& s) { pubAt(*this, s, 0, 0); };
  load(1);
  GunMoneySystem::SetCountOfGunMoney(150);
  auto& pub = member<PubUnlockController>("PubSet");
  EXPECT_EQ(price(pub), "100");
  EXPECT_FALSE(pub.IsLockedUpgrading());
  EXPECT_FALSE(object("Home/PubSet/PubHouse").activeSelf());
  EXPECT_FALSE(PubUnlockController::isUnlockedPub);

  walkTo(0);
  tap();
  ASSERT_TRUE(pub.IsUpgrading());
  int steps = 0, frames = 0;
  // The frame limit ends the loop if the payment stalls, so a broken run fails on the step count
  // below instead of hanging the test.
  while (pub.RequiredMoneyForUpgrade() > 0 && frames < 1000) {
    const int before = pub.RequiredMoneyForUpgrade();
    engine.step(kFrame);
    ++frames;
    const int taken = before - pub.RequiredMoneyForUpgrade();
    ASSERT_LE(taken, 1) << "at most one step a frame";
    // Frames in which the zone only waits take nothing and are skipped. The checks below run once
    // per paid unit: after step 30, for instance, the wallet holds 120, the gauge stands at 0.30
    // and the label reads 70.
    if (taken == 0) continue;
    ++steps;
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 150 - steps);
    EXPECT_NEAR(fill(pub), steps * 0.01f, 1e-4f);
    EXPECT_EQ(price(pub), std::to_string(100 - steps));
  }
  EXPECT_EQ(steps, 100);
  // A wait of 2 / 100 s is two frames at 60 frames a second: about 3.3 s rather than 2 s.
  EXPECT_NEAR(frames, 200, 4);
  EXPECT_TRUE(pub.IsBoughtHouse());
  EXPECT_TRUE(PubUnlockController::isUnlockedPub);
  EXPECT_TRUE(object("Home/PubSet/PubHouse").activeSelf());
  EXPECT_FALSE(object("Home/PubSet/Zone").activeSelf()) << "a bought zone hides itself";
  // The two defaults differ from the expected values on purpose. A missing cost key would give -1,
  // so the 0 proves that the paid-off price was really written.
  EXPECT_EQ(game::savedState().getInt("CheckOpenedPub0", 0), 1);
  EXPECT_EQ(game::savedState().getInt("BuyPubCost0", -1), 0);
  engine.run(30);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 50) << "nothing more is paid";
}

// Runs the same sequence for a touch and for a held stick. The second pass loads the scene again,
// which brings back a leader standing away from the zone and a pub at its full price of 100.
TEST_F(PayZoneTest, OnlyALiftInsideStartsARunAndAFingerHeldOnEntryWaitsToBeLifted) {
  struct Case {
    const char* name;
    bool stick;  // the desktop's keys: a stick held, then let go
  } cases[] = {{"touch", false}, {"keys", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build = [this](tl::Scene& s) { pubAt(*this, s, 0, 0); };
    load(1);
    GunMoneySystem::SetCountOfGunMoney(150);
    auto& pub = member<PubUnlockController>("PubSet");
    auto down = [&] { c.stick ? input().setStick(tl::Vec2(1, 0)) : input().pointerDown({500, 500}); };
    auto up = [&] { c.stick ? input().setStick(std::nullopt) : input().pointerUp(); };

    // Lifted outside: nothing.
    down();
    engine.step(kFrame);
    up();
    engine.run(3);
    // Walking in with the finger down: nothing until it is lifted inside.
    down();
    // Thirty frames would be enough for about fifteen steps at two frames each, so an unchanged
    // price shows that no run started while the finger was still down.
    walkTo(0, 30);
    EXPECT_FALSE(pub.IsUpgrading());
    EXPECT_EQ(pub.RequiredMoneyForUpgrade(), 100);
    up();
    engine.run(10);
    EXPECT_TRUE(pub.IsUpgrading());
    EXPECT_LT(pub.RequiredMoneyForUpgrade(), 100);
    EXPECT_LT(GunMoneySystem::CountOfGunMoney(), 150);
  }
}

// A pause must lose nothing and add nothing. Price, gauge and wallet are compared after a second
// away, then again when the leader is back but has not lifted yet, and finally after a single
// further step.
TEST_F(PayZoneTest, LeavingPausesWithTheProgressKeptAndTheNextLiftResumesAfterItsWait) {
  build = [this](tl::Scene& s) { pubAt(*this, s, 0, 0); };
  load(1);
  GunMoneySystem::SetCountOfGunMoney(150);
  auto& pub = member<PubUnlockController>("PubSet");
  walkTo(0);
  tap();
  engine.run(40);
  leave();
  // Read after leave() and not before it, since the zone may take another unit during the frames
  // in which the leader's exit is noticed.
  const int left = pub.RequiredMoneyForUpgrade();
  const float gauge = fill(pub);
  ASSERT_LT(left, 100);
  ASSERT_GT(left, 0);
  engine.run(60);
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), left);
  EXPECT_EQ(fill(pub), gauge);
  // What has left the wallet must equal what has come off the price: with 80 still to pay, 20 were
  // paid and 130 remain.
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 150 - (100 - left));
  EXPECT_FALSE(pub.IsPaying());

  walkTo(0, 10);
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), left) << "no run without a new lift";
  input().pointerDown({1, 1});
  engine.step(kFrame);
  input().pointerUp();
  engine.step(kFrame);  // the lift is seen: the run starts and waits first
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), left);
  // With a step every second frame, three frames hold exactly one payment: the second frame pays
  // and the next payment would fall on the fourth. A longer run here would break the check for
  // left - 1.
  engine.run(3);
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), left - 1);
  EXPECT_NEAR(fill(pub), gauge + 0.01f, 1e-4f);
}

// No money is set before the first tap, so the run begins with an empty wallet. The zone then
// counts as upgrading without paying, and this stalled state has to survive both new money and a
// new lift until the leader steps out.
TEST_F(PayZoneTest, AnEmptyWalletStallsTheZoneUntilTheLeaderLeavesAndComesBack) {
  build = [this](tl::Scene& s) { pubAt(*this, s, 0, 0); };
  load(1);
  auto& pub = member<PubUnlockController>("PubSet");
  walkTo(0);
  tap();
  EXPECT_TRUE(pub.IsUpgrading()) << "stalled";
  EXPECT_FALSE(pub.IsPaying());
  // Guns arrive while the leader stands there: tokens fly, nothing is paid.
  GunMoneySystem::SetCountOfGunMoney(20);
  int tokens = 0;
  // The tokens are counted in every frame and the highest count is kept, because a token may have
  // come and gone by the last frame. They are looked for among the scene's root objects, by name.
  for (int i = 0; i < 60; ++i) {
    engine.step(kFrame);
    int flying = 0;
    for (tl::GameObject* o : engine.scene().roots()) flying += o->name() == "DollarToken";
    tokens = std::max(tokens, flying);
  }
  EXPECT_GT(tokens, 0);
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), 100);
  tap();
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), 100) << "a lift while stalled does nothing";
  // Stepping out is what clears the stall. The same tap that did nothing a moment ago now starts a
  // run, and the 20 guns bring the price from 100 down to 80.
  leave();
  walkTo(0);
  tap();
  engine.run(60);
  EXPECT_LT(pub.RequiredMoneyForUpgrade(), 100);
  engine.run(120);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 0);
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), 80) << "the run ends with the wallet";
}

TEST_F(PayZoneTest, OnlyTheZoneTheLeaderStandsInPaysWhenTwoShareTheHook) {
  rank = 10;  // the car zones' rank gate (10) is open from rank 9
  build = [this](tl::Scene& s) {
    zone(s, "CarZone", "CarA", 0);
    zone(s, "CarZone", "CarB", 10);
  };
  load(1);
  // Set after load() because a load leaves the flag false, as the test of the last load's pub flag
  // checks. The extra frame below lets both car zones see the change before their locks are read.
  PubUnlockController::isUnlockedPub = true;
  GunMoneySystem::SetCountOfGunMoney(100);
  auto& a = member<CarUnlockController>("CarA");
  auto& b = member<CarUnlockController>("CarB");
  engine.step(kFrame);
  ASSERT_FALSE(a.IsLockedUpgrading());
  ASSERT_FALSE(b.IsLockedUpgrading());
  // The list of hooks is static and shared by the class, and both zones have added themselves to
  // it. That is why one zone's run could reach the other if the hook did not tell them apart.
  EXPECT_EQ(CarUnlockController::BuyCar.size(), 2u);
  walkTo(0);
  tap();
  engine.run(60);
  const int paid = 100 - GunMoneySystem::CountOfGunMoney();
  EXPECT_GT(paid, 0);
  // Ties the wallet to zone A alone. If B were paying as well, the wallet would have lost more
  // than A's price did.
  EXPECT_EQ(a.CostOfHouse() - a.RequiredMoneyForUpgrade(), paid) << "the wallet drains once";
  EXPECT_EQ(b.RequiredMoneyForUpgrade(), b.CostOfHouse());
  EXPECT_EQ(fill(b), 0);
  EXPECT_FALSE(b.IsPaying());
  // Leaving A stops only A; B pays when the leader stands in it.
  leave();
  walkTo(10);
  tap();
  engine.run(30);
  EXPECT_LT(b.RequiredMoneyForUpgrade(), b.CostOfHouse());
  EXPECT_EQ(a.CostOfHouse() - a.RequiredMoneyForUpgrade(), paid);
}

// Opens the car's two gates one at a time, with the leader standing in the zone throughout. Each
// tap made while a gate is closed must cost nothing, which the wallet check of 50 confirms before
// the real purchase.
TEST_F(PayZoneTest, TheCarWaitsForAPubAndItsRankAndOpensWithItsTimerReadyAtOnce) {
  build = [this](tl::Scene& s) {
    tl::GameObject& set = zone(s, "CarZone", "CarSet", 0);
    auto* car = set.findChild("Zone")->getComponent<CarUnlockController>();
    tl::GameObject& garage = s.createObject("Garage", &set);
    car->carGarageParent = &garage;
    tl::GameObject& timer = place(s, "TimerCanvas", "CarTimerCanvas");
    timer.setParent(&set, false);
    car->timerCanvas = &timer;
    car->_timer = timer.findChild("Label")->getComponent<facilities::Timer>();
    // The zone takes its price from this asset, so the test supplies its own with a cost of 10. It
    // is set during the build so that it is in place before the zone's first frame.
    car->_housesCostManagerScriptableObject.asset = std::make_shared<facilities::HousesCostManagerScriptableObject>();
    car->_housesCostManagerScriptableObject->costOfCarCarage = 10;
  };
  rank = 7;
  load(1);
  GunMoneySystem::SetCountOfGunMoney(50);
  auto& car = member<CarUnlockController>("CarSet");
  EXPECT_FALSE(object("Home/CarSet/Garage").activeSelf());
  EXPECT_FALSE(object("Home/CarSet/CarTimerCanvas").activeSelf());
  walkTo(0);
  tap();
  EXPECT_TRUE(car.IsLockedUpgrading()) << "no pub yet";
  EXPECT_TRUE(shown(car.lockIcon));
  EXPECT_FALSE(shown(car.buyImage));
  PubUnlockController::isUnlockedPub = true;
  tap();
  EXPECT_TRUE(car.IsLockedUpgrading()) << "rank 7 is not above 10 - 2";
  // The fixture's rank is copied to the root only while the scene is built, so a change during
  // play has to go to the component. The gate asks for more than 10 - 2: rank 7 fails and rank 9
  // passes.
  home->getComponent<RankOnRoot>()->rank = 9;
  engine.step(kFrame);
  EXPECT_FALSE(car.IsLockedUpgrading());
  EXPECT_TRUE(shown(car.buyImage));
  EXPECT_FALSE(shown(car.lockIcon));
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 50);
  tap();
  // Ten steps of 0.2 s take 2 s, or 120 frames at 60 frames a second. The other 30 frames are
  // slack.
  engine.run(150);  // ten steps of 2 / 10 s
  EXPECT_TRUE(car.IsBoughtHouse());
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 40);
  EXPECT_TRUE(object("Home/CarSet/Garage").activeSelf());
  EXPECT_TRUE(object("Home/CarSet/CarTimerCanvas").activeSelf());
  EXPECT_EQ(game::savedState().getInt("CheckOpenedCar", 0), 1);
  engine.step(kFrame);
  // The namespace must be written out here. Inside the fixture the plain name finds
  // PayZoneTest::shown, which takes an image, and that hides the free function that takes a scene
  // and a path.
  EXPECT_EQ(facilities_test::shown(engine.scene(), "Home/CarSet/CarTimerCanvas"), "00:00") << "the first purchase ever is ready at once";
}

// One zone is left half paid and the other is bought, then the same scene is loaded again. The
// weapon house must come back with its progress, while the pub must start from nothing.
TEST_F(PayZoneTest, AReloadClosesEveryZoneButTheWeaponHouse) {
  build = [this](tl::Scene& s) {
    pubAt(*this, s, 0, 0);
    zone(s, "WeaponHouseZone", "WeaponHouse", 10);
  };
  load(2);
  GunMoneySystem::SetCountOfGunMoney(150);
  // The weapon house is paid from MoneyManager and the pub from GunMoneySystem, so each purchase
  // drains its own wallet. With 40 against a price of 300 the house stops at 260.
  MoneyManager::SetCountOfMoney(40);
  auto& house = member<facilities::WeaponHouseUnlockController>("WeaponHouse");
  engine.step(kFrame);  // it shows its state a frame after its start
  EXPECT_FALSE(house.IsLockedUpgrading()) << "open from build index 2";
  EXPECT_EQ(price(house), "300");
  walkTo(10);
  tap();
  engine.run(200);
  EXPECT_EQ(house.RequiredMoneyForUpgrade(), 260) << "the money ran out";
  const float gauge = fill(house);
  walkTo(0);
  tap();
  engine.run(250);
  ASSERT_TRUE(member<PubUnlockController>("PubSet").IsBoughtHouse());

  load(2);
  // Fetched anew because the load builds new objects; the references taken before it belong to the
  // old scene and must not be used from here on.
  auto& again = member<facilities::WeaponHouseUnlockController>("WeaponHouse");
  engine.run(2);  // the weapon house shows its state a frame after its start
  EXPECT_EQ(again.RequiredMoneyForUpgrade(), 260);
  EXPECT_EQ(price(again), "260");
  EXPECT_NEAR(fill(again), gauge, 1e-5f);
  auto& pub = member<PubUnlockController>("PubSet");
  EXPECT_FALSE(pub.IsBoughtHouse());
  EXPECT_EQ(pub.RequiredMoneyForUpgrade(), 100);
  EXPECT_EQ(fill(pub), 0);
  EXPECT_TRUE(object("Home/PubSet/Zone").activeSelf());
  EXPECT_FALSE(PubUnlockController::isUnlockedPub);
}

TEST_F(PayZoneTest, TheWeaponHouseStaysBoughtAndIsLockedBelowBuildIndex2) {
  build = [this](tl::Scene& s) { zone(s, "WeaponHouseZone", "WeaponHouse", 0); };
  load(1);
  EXPECT_TRUE(member<facilities::WeaponHouseUnlockController>("WeaponHouse").IsLockedUpgrading());
  // Writes the purchase flag straight into the saved state instead of paying for the house. The
  // load that follows must hide the zone from this key alone.
  game::savedState().setInt("CheckOpenedWeapon", 1);
  load(3);
  engine.run(2);
  EXPECT_FALSE(object("Home/WeaponHouse/Zone").activeSelf()) << "bought in an earlier level";
}

// The weapon house model going before the purchase: opening the house skips its recolouring.
TEST_F(PayZoneTest, AWeaponHouseModelDestroyedBeforeTheOpeningIsSkipped) {
  build = [this](tl::Scene& s) {
    tl::GameObject& z = zone(s, "WeaponHouseZone", "WeaponHouse", 0);
    // The model stands at the scene's root and not under the zone, so it can be destroyed alone
    // while the zone still refers to it through weaponBuilding.
    tl::GameObject& model = s.createObject("WeaponHouseModel");
    auto& renderer = model.addComponent<tl::MeshRenderer>();
    renderer.setSharedMaterials({std::make_shared<tl::Material>("Wall")});
    z.findChild("Zone")->getComponent<facilities::WeaponHouseUnlockController>()->weaponBuilding = &model;
  };
  load(2);
  auto& house = member<facilities::WeaponHouseUnlockController>("WeaponHouse");
  engine.step(kFrame);
  engine.scene().destroy(object("WeaponHouseModel"));
  engine.step(kFrame);
  // Opens the house directly, without a payment, so the test reaches the step that would recolour
  // the lost model. The zone hiding itself is the sign that the opening went on past that step.
  house.UnLockBuilding(true);
  engine.step(kFrame);
  EXPECT_FALSE(object("Home/WeaponHouse/Zone").activeSelf()) << "opened all the same";
}

TEST_F(PayZoneTest, APubFlagFromTheLastLoadDoesNotHoldInALevelWithoutAPub) {
  build = [this](tl::Scene& s) { pubAt(*this, s, 0, 0); };
  load(1);
  GunMoneySystem::SetCountOfGunMoney(150);
  walkTo(0);
  tap();
  engine.run(250);
  ASSERT_TRUE(PubUnlockController::isUnlockedPub);

  // A rank of 10 satisfies the car's rank gate, which leaves the missing pub as the one reason for
  // the lock. It must be set before load(), which copies it to the home root.
  rank = 10;
  build = [this](tl::Scene& s) { zone(s, "CarZone", "CarSet", 0); };
  load(2);
  engine.step(kFrame);
  EXPECT_FALSE(PubUnlockController::isUnlockedPub) << "bought in the last load, not in this one";
  EXPECT_TRUE(member<CarUnlockController>("CarSet").IsLockedUpgrading()) << "the car waits for a pub of this load";

  build = [this](tl::Scene& s) {
    pubAt(*this, s, 0, 0);
    zone(s, "CarZone", "CarSet", 10);
  };
  load(2);
  engine.step(kFrame);
  EXPECT_FALSE(PubUnlockController::isUnlockedPub) << "a pub resets it";
  EXPECT_TRUE(member<CarUnlockController>("CarSet").IsLockedUpgrading());
}

// The pub opens these two facilities when the build index reaches their level: index 2 is enough
// for the rocket launcher but not for the sniper post, and index 3 is enough for both. The case
// that expects no saved rocket flag runs first, before another pass could have written it.
TEST_F(PayZoneTest, TheRocketLauncherAndSniperPostOpenOnlyThroughAPubPurchase) {
  struct Case {
    int buildIndex;
    bool rocket, sniper;  // minometLvl 2, sniperPostLvl 3
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buildIndex);
    build = [this](tl::Scene& s) {
      pubAt(*this, s, 0, 0);
      tl::GameObject& rocketSet = zone(s, "RocketUnlockZone", "RocketSet", 10);
      tl::GameObject& sniperSet = zone(s, "SniperUnlockZone", "SniperSet", 20);
      auto* rocket = rocketSet.findChild("Zone")->getComponent<facilities::RocketLaunchUnlockController>();
      auto* sniper = sniperSet.findChild("Zone")->getComponent<facilities::SniperModeUnlockController>();
      rocket->rocketLauncherParent = &s.createObject("Launcher", &rocketSet);
      sniper->sniperWholeHouse = &s.createObject("Post", &sniperSet);
      auto* pub = at(s, "Home/PubSet/Zone").getComponent<PubUnlockController>();
      // The pub holds direct references to both zones, and its purchase opens them through these.
      // Without them the facilities would stay closed, since their own gates do not open at this
      // rank.
      pub->minomet = rocket;
      pub->sniperPost = sniper;
    };
    load(c.buildIndex);
    GunMoneySystem::SetCountOfGunMoney(500);
    auto& rocket = member<facilities::RocketLaunchUnlockController>("RocketSet");
    EXPECT_TRUE(rocket.IsLockedUpgrading());
    walkTo(10);
    tap();
    engine.run(30);
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 500) << "its own gate never opens below 3300";
    walkTo(0);
    tap();
    engine.run(250);
    ASSERT_TRUE(PubUnlockController::isUnlockedPub);
    engine.run(2);
    EXPECT_EQ(object("Home/RocketSet/Launcher").activeSelf(), c.rocket);
    EXPECT_EQ(object("Home/SniperSet/Post").activeSelf(), c.sniper);
    EXPECT_EQ(object("Home/RocketSet/Zone").activeSelf(), !c.rocket);
    EXPECT_EQ(game::savedState().getInt("CheckOpenedRocket", 0), c.rocket ? 1 : 0);
    // The pub's price of 100 is all that may leave the wallet: 500 - 100 = 400, whether or not a
    // facility opened with it.
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 400) << "opened for free";
  }
}

}  // namespace
}  // namespace facilities_test
