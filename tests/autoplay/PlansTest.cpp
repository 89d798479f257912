// Which goal the autoplayer takes, and where it sends the leader, from what it sees.
#include <gtest/gtest.h>

#include "game/autoplay/Plans.h"

namespace {

using game::autoplay::Barracks;
using game::autoplay::Goal;
using game::autoplay::LevelKind;
using game::autoplay::PayPoint;
using game::autoplay::Place;
using game::autoplay::Sight;
using tl::Vec3;

// Builds a Place on the ground: the arguments are x and z, height stays 0, and the first member is
// left empty, so a case made with this checks positions only.
Place at(float x, float z) { return Place{{}, Vec3(x, 0, z)}; }

// The common starting point of the base-level cases: play is on, neither of the two bases is
// taken, and both payment points lie empty. Each case then changes only the fields its rule
// depends on. With conqueredBases still at its default, the flag at (0, 40) is not yet a goal.
Sight baseLevel() {
  Sight s;
  s.kind = LevelKind::Base;
  s.inGame = s.hasLeader = true;
  s.bases = 2;
  s.flag = at(0, 40);
  s.payPoints = {PayPoint{at(10, 10), 0}, PayPoint{at(-10, 10), 0}};
  return s;
}

// Table test of choose(): each case is one snapshot of a level with the goal and destination
// expected from it. The cases mostly come in runs that change one field at a time, so a change of
// goal between two neighbours can be traced to that field.
TEST(AutoplayPlans, EachKindOfLevelHasAPlanAndTheFirstOpenGoalIsTaken) {
  struct Case {
    const char* what;
    // Held by value, so push_back stores a copy of the snapshot and the blocks below can go on
    // editing the same `s` for their next case.
    Sight sight;
    // Empty when no goal at all is expected, as with a default Sight.
    std::optional<Goal> goal;
    Vec3 destination;
  };
  std::vector<Case> cases;
  {
    Sight s;
    // No leader position is set, so distance counts from the default one. Seen from the origin,
    // (3, 9) is about 9.5 away, against 20 and 30 for the others.
    s.enemies = {at(0, 20), at(3, 9), at(-30, 0)};
    cases.push_back({"targets: the nearest enemy", s, Goal::KillEnemies, Vec3(3, 0, 9)});
  }
  cases.push_back({"targets: nothing left", Sight{}, std::nullopt, Vec3(0)});
  {
    Sight s = baseLevel();
    s.enemies = {at(0, 5), at(20, 20)};
    // A guard appears in both lists, since guards are enemies too. The enemy at (0, 5) is nearer
    // but guards nothing, so it must lose to the guard at (20, 20).
    s.guards = {at(20, 20)};
    s.payPoints[1].dollarsLying = 4;
    cases.push_back({"base: guards before dollars and nearer enemies", s, Goal::KillGuards, Vec3(20, 0, 20)});
  }
  {
    Sight s = baseLevel();
    // Both of the two bases are taken, so the flag is open as well; the dollars have to win over
    // it.
    s.conqueredBases = 2;
    s.payPoints[1].dollarsLying = 4;
    cases.push_back({"base: income lying at a payment point", s, Goal::CollectIncome, Vec3(-10, 0, 10)});
  }
  {
    Sight s = baseLevel();
    // One base of two: the flag must not be offered yet, which leaves the lone enemy.
    s.conqueredBases = 1;
    s.enemies = {at(5, 5)};
    cases.push_back({"base: the flag waits for the last base", s, Goal::KillEnemies, Vec3(5, 0, 5)});
  }
  {
    Sight s = baseLevel();
    s.conqueredBases = 2;
    cases.push_back({"base: every base taken, the flag", s, Goal::RaiseFlag, Vec3(0, 0, 40)});
  }
  {
    Sight s;
    s.kind = LevelKind::Barracks;
    // `neutral` gets no owner below, which is how a barracks nobody holds looks. Positions and
    // circles differ by 3 in z, so the expected destinations show that the leader is sent to the
    // circle and not to the building.
    Barracks ours, theirs, neutral;
    ours.position = Vec3(1, 0, 1);
    ours.owner = "Player";
    theirs.position = Vec3(30, 0, 0);
    theirs.circle = Vec3(30, 0, 3);
    theirs.owner = "Enemy";
    neutral.position = Vec3(-40, 0, 0);
    neutral.circle = Vec3(-40, 0, 3);
    s.barracks = {ours, theirs, neutral};
    s.enemies = {at(2, 2)};
    cases.push_back({"barracks: one nobody holds first, though an enemy's is nearer", s, Goal::TakeBarracks,
                     Vec3(-40, 0, 3)});
    // With the neutral one now the enemy's too, only distance decides: 30 beats 40.
    s.barracks[2].owner = "Enemy";
    cases.push_back({"barracks: the nearest one not ours, into its circle", s, Goal::TakeBarracks, Vec3(30, 0, 3)});
    for (auto& b : s.barracks) b.owner = "Player";
    cases.push_back({"barracks: all ours, the enemies left", s, Goal::KillEnemies, Vec3(2, 0, 2)});
  }
  {
    // A base level with its headquarters to rebuild: the depot's dollars and the zone come before
    // the cache and the guards, since the squad's upgrades pay nothing until then.
    Sight s = baseLevel();
    s.caches = {at(-6, -3)};
    s.guards = s.enemies = {at(20, 20)};
    s.payPoints.push_back(PayPoint{at(-16, -8), 3});
    game::autoplay::PayZoneSight hq;
    hq.position = Vec3(0, 0, -12);
    hq.price = 150;
    s.headquarters = hq;
    cases.push_back({"base: the headquarters' money first", s, Goal::BuyHeadquarters, Vec3(-16, 0, -8)});
    // Exactly the price of 150, so equality has to count as enough. The three dollars still lie at
    // the depot and must no longer draw the leader away.
    s.headquarters->wallet = 150;
    cases.push_back({"base: then the headquarters", s, Goal::BuyHeadquarters, Vec3(0, 0, -12)});
    s.headquarters.reset();
    cases.push_back({"base: rebuilt (or none), the cache", s, Goal::TakeCache, Vec3(-6, 0, -3)});
  }
  {
    // Level 4's tutorial yard: while its wall is up the weapon house comes before the guards
    // beyond it, and the pub that opens the launcher before the house.
    Sight s = baseLevel();
    s.guards = s.enemies = {at(20, 40)};
    s.yardWalled = true;
    game::autoplay::PayZoneSight house;
    house.position = Vec3(-24, 0, -8);
    house.price = 300;
    // The wallet covers the price of 300, so the house can be bought at once and no money has to
    // be fetched first.
    house.wallet = 350;
    s.weaponHouse = house;
    cases.push_back({"yard: walled in, the weapon house first", s, Goal::LeaveTheYard, Vec3(-24, 0, -8)});
    game::autoplay::PubZone pub;
    pub.position = Vec3(5, 0, -4);
    pub.locked = false;
    pub.remaining = 100;
    s.pubZones = {pub};
    // 150 covers the 100 the pub still asks. The house stays affordable from its own wallet, so
    // the order between the two is what is tested.
    s.gunMoney = 150;
    cases.push_back({"yard: walled in, the pub before the house", s, Goal::BuyPub, Vec3(5, 0, -4)});
    s.pubZones.clear();
    // The same affordable house as before; the missing wall alone must put the guards ahead of it.
    s.yardWalled = false;
    s.weaponHouse = house;
    cases.push_back({"yard: no wall, the guards before the house", s, Goal::KillGuards, Vec3(20, 0, 40)});
  }
  {
    // A barracks level with its headquarters still to buy (price 150 at (0, -12)) and the
    // depot's dollars lying at (-16, -8).
    Sight s;
    // The cases in this block share one Sight and build on each other: barracks, wallet and
    // dollars carry over from case to case, so moving or removing one changes what the later ones
    // test.
    s.kind = LevelKind::Barracks;
    Barracks open;
    open.position = Vec3(12, 0, -4);
    open.circle = Vec3(12, 0, -1);
    s.barracks = {open};
    s.payPoints = {PayPoint{at(-16, -8), 3}};
    game::autoplay::PayZoneSight hq;
    hq.position = Vec3(0, 0, -12);
    hq.price = 150;
    s.headquarters = hq;
    s.headquarters->wallet = 150;
    s.payPoints[0].dollarsLying = 0;  // (with dollars lying, a lone barracks would wait for them)
    cases.push_back({"headquarters: with no barracks of its own, a barracks first", s, Goal::TakeBarracks,
                     Vec3(12, 0, -1)});
    s.payPoints[0].dollarsLying = 3;
    s.headquarters->wallet = 0;
    Barracks held;  // from here on one barracks is the player's
    held.position = Vec3(5, 0, 30);
    held.owner = "Player";
    s.barracks.push_back(held);
    cases.push_back({"headquarters: short of money, the dollars lying about first", s, Goal::BuyHeadquarters,
                     Vec3(-16, 0, -8)});
    s.headquarters->wallet = 150;
    cases.push_back({"headquarters: the price in hand, into its zone", s, Goal::BuyHeadquarters, Vec3(0, 0, -12)});
    // 20 is far short of 150 and dollars are lying about, yet a payment already running keeps the
    // leader in the zone.
    s.headquarters->wallet = 20;
    s.headquarters->paying = true;
    cases.push_back({"headquarters: a run under way is seen through", s, Goal::BuyHeadquarters, Vec3(0, 0, -12)});
    // `paying` is still true here; only the empty wallet turns the leader from the zone to the
    // dollars.
    s.headquarters->wallet = 0;
    cases.push_back({"headquarters: a run stalled on an empty wallet, the dollars first", s, Goal::BuyHeadquarters,
                     Vec3(-16, 0, -8)});
    s.headquarters->paying = false;
    s.headquarters->wallet = 20;
    s.payPoints[0].dollarsLying = 0;
    cases.push_back({"headquarters: short and nothing to fetch, the barracks", s, Goal::TakeBarracks,
                     Vec3(12, 0, -1)});
    s.headquarters.reset();
    s.payPoints[0].dollarsLying = 3;
    // A second barracks to take, so the one at (12, -4) is no longer the last and need not wait
    // for the dollars.
    Barracks far;
    far.position = Vec3(-10, 0, 44);
    far.circle = Vec3(-10, 0, 47);
    s.barracks.push_back(far);
    cases.push_back({"headquarters bought (or none): the barracks before the dollars", s, Goal::TakeBarracks,
                     Vec3(12, 0, -1)});
    // The last barracks ends the level: it waits while the level still has money in it.
    s.barracks[0].owner = "Player";
    cases.push_back({"barracks: the last one waits for the dollars lying", s, Goal::CollectIncome, Vec3(-16, 0, -8)});
    s.payPoints[0].dollarsLying = 0;
    // The dollars were cleared first, because they are also a reason to wait and would hide
    // whether the guards are one.
    s.guards = s.enemies = {at(36, 0)};
    cases.push_back({"barracks: the last one waits for a base's guards", s, Goal::KillGuards, Vec3(36, 0, 0)});
    s.guards = s.enemies = {};
    game::autoplay::CountPad pad;
    pad.position = Vec3(-6, 0, -20);
    pad.remaining = 250;
    pad.rank = 6;
    pad.cap = 10;
    s.countPad = pad;
    // 300 covers the 250 remaining, and rank 6 is below the cap of 10, so an upgrade can still be
    // had.
    s.money = 300;
    cases.push_back({"barracks: the last one waits while the money buys an upgrade", s, Goal::UpgradeCount,
                     Vec3(-6, 0, -20)});
    // One dollar short of the pad's 250: the upgrade is out of reach and nothing else holds the
    // last barracks back.
    s.money = 249;
    cases.push_back({"barracks: nothing left to earn or buy, the last one", s, Goal::TakeBarracks, Vec3(-10, 0, 47)});
  }
  {
    // Both bases taken, the squad's upgrades used up for this level, and the weapon house (300)
    // still to buy.
    Sight s = baseLevel();
    s.conqueredBases = 2;
    game::autoplay::CountPad pad;
    // A maxed pad takes no more money, so the upgrade cannot compete with the weapon house for the
    // wallet.
    pad.maxed = true;
    s.countPad = pad;
    game::autoplay::PayZoneSight house;
    house.position = Vec3(-24, 0, -8);
    house.price = 300;
    house.wallet = 375;
    s.weaponHouse = house;
    cases.push_back({"base: the money left buys the weapon house before the flag", s, Goal::BuyWeaponHouse,
                     Vec3(-24, 0, -8)});
    s.weaponHouse->wallet = 299;
    cases.push_back({"base: short of the weapon house's price, the flag", s, Goal::RaiseFlag, Vec3(0, 0, 40)});
    s.weaponHouse->wallet = 40;
    s.weaponHouse->paying = true;
    cases.push_back({"base: a weapon house run under way is seen through", s, Goal::BuyWeaponHouse, Vec3(-24, 0, -8)});
  }
  {
    Sight s = baseLevel();
    s.inGame = false;  // won: the level-complete screen shows
    // Goals that press the screen carry a tap and no walk, so the expected destination is zero;
    // the tap itself is checked in the loop below.
    s.nextLevelButton = tl::Vec2(540, 610);
    cases.push_back({"won: on to the next level", s, Goal::NextLevel, Vec3(0)});
  }
  {
    Sight s = baseLevel();
    s.guards = s.enemies = {at(20, 20)};
    s.startMenu = true;
    s.screenCentre = tl::Vec2(540, 960);
    // Menu and pop-up are both showing while guards stand in sight, so the two cases also fix the
    // order between the screens: the menu first, then the pop-up.
    s.townPopUpButton = tl::Vec2(540, 720);
    cases.push_back({"the start menu before all else, a tap anywhere", s, Goal::TapToStart, Vec3(0)});
    s.startMenu = false;
    cases.push_back({"then the new-town pop-up's button", s, Goal::CloseTownPopUp, Vec3(0)});
    Sight none;  // a level with nothing to play still has its menu tapped
    none.startMenu = true;
    cases.push_back({"targets: the start menu", none, Goal::TapToStart, Vec3(0)});
  }
  for (const Case& c : cases) {
    auto choice = game::autoplay::choose(c.sight);
    // A mismatch here ends the whole test, leaving the later cases unchecked, whereas the EXPECT
    // lines let the loop go on. Two empty results agree, and the next line skips them because
    // there is no order to look at.
    ASSERT_EQ(choice.has_value(), c.goal.has_value()) << c.what;
    if (!choice) continue;
    EXPECT_EQ(choice->goal, *c.goal) << c.what;
    EXPECT_EQ(choice->order.destination, c.destination) << c.what;
    if (c.sight.nextLevelButton) {
      EXPECT_EQ(choice->order.tap, c.sight.nextLevelButton) << c.what;
    }
    if (c.goal == Goal::TapToStart) {
      EXPECT_EQ(choice->order.tap, c.sight.screenCentre) << c.what;
    }
    if (c.goal == Goal::CloseTownPopUp) {
      EXPECT_EQ(choice->order.tap, c.sight.townPopUpButton) << c.what;
    }
  }
}

// Calls orderFor() directly, so the order for a goal is tested apart from whether choose() would
// pick that goal.
TEST(AutoplayPlans, ShootingStandsWithinSightAndTriggerAreasAreEnteredAgain) {
  Sight s;
  s.sightRange = 10;
  s.enemies = {at(0, 30)};
  auto kill = game::autoplay::orderFor(Goal::KillEnemies, s);
  ASSERT_TRUE(kill);
  EXPECT_LT(kill->arriveWithin, 10.0f) << "the leader fires only at enemies within its sight";
  EXPECT_GT(kill->arriveWithin, 3.0f);
  EXPECT_EQ(kill->reenterAfter, 0);
  Sight b = baseLevel();
  b.conqueredBases = 2;
  b.payPoints[0].dollarsLying = 1;
  auto collect = game::autoplay::orderFor(Goal::CollectIncome, b);
  ASSERT_TRUE(collect);
  EXPECT_GT(collect->reenterAfter, 0) << "dollars landing while the leader stands there wait for the next entry";
  EXPECT_GT(game::autoplay::orderFor(Goal::RaiseFlag, b)->reenterAfter, 0);
}

}  // namespace

namespace {

using game::autoplay::AttackZoneSight;
using game::autoplay::FacilityZone;
using game::autoplay::RocketSight;

// A base level in play with two guards close together near the launcher (muzzle at the origin,
// reach 80, circle of radius 3), a third far off, the leader at home.
Sight guardedBase() {
  // The pair stands about 2.2 apart, so a circle of radius 3 around their middle (21, 40.5) covers
  // both. All three guards are within the launcher's reach, the far one at about 72.
  Sight s = baseLevel();
  s.leader = Vec3(0, 0, -5);
  s.guards = s.enemies = {at(20, 40), at(22, 41), at(-60, 40)};
  return s;
}

RocketSight readyLauncher() {
  RocketSight r;
  r.position = Vec3(10, 0, -5);
  r.ready = true;
  r.radius = 3;
  r.reach = 80;
  return r;
}

TEST(AutoplayPlans, TheFacilitiesAreTakenUpWhereTheyPay) {
  struct Case {
    const char* what;
    Sight sight;
    Goal goal;
    Vec3 destination;
  };
  std::vector<Case> cases;
  {
    Sight s = guardedBase();
    s.features.rocket = readyLauncher();
    cases.push_back({"rocket: two guards under one circle, onto the pad", s, Goal::RocketStrike, Vec3(10, 0, -5)});
    // Leaves only the guard at (20, 40), so no circle can catch two.
    s.guards.pop_back();
    s.guards.pop_back();
    s.enemies = s.guards;
    cases.push_back({"rocket: a single guard is not worth it", s, Goal::KillGuards, Vec3(20, 0, 40)});
    s = guardedBase();
    s.features.rocket = readyLauncher();
    // About 66 from the launcher but only some 28 from the nearest guard; from home the launcher
    // is about 10 away.
    s.leader = Vec3(0, 0, 60);
    cases.push_back({"rocket: not worth the walk back from far off", s, Goal::KillGuards, Vec3(20, 0, 40)});
    s = guardedBase();
    s.features.rocket = readyLauncher();
    s.features.rocket->ready = false;
    cases.push_back({"rocket: cooling down", s, Goal::KillGuards, Vec3(20, 0, 40)});
  }
  {
    Sight s = guardedBase();
    AttackZoneSight zone;
    zone.position = Vec3(0, 0, -15);
    zone.positions = 9;
    // 6 of 9 is exactly two thirds and must be enough; the next case drops to 5.
    zone.units = 6;
    s.features.attackZone = zone;
    cases.push_back({"army: two thirds of the squad there, into the attack zone", s, Goal::SendArmy, Vec3(0, 0, -15)});
    s.features.attackZone->units = 5;
    cases.push_back({"army: too few units yet", s, Goal::KillGuards, Vec3(20, 0, 40)});
    s.features.attackZone->started = true;
    // All nine are there, so only `started` can be what rules the zone out.
    s.features.attackZone->units = 9;
    cases.push_back({"army: already fighting", s, Goal::KillGuards, Vec3(20, 0, 40)});
  }
  {
    Sight s = guardedBase();
    FacilityZone garage, bike;
    garage.kind = "CarUnlockController";
    garage.position = Vec3(14, 0, -26);
    garage.price = 250;
    bike.kind = "MotocycleUnlockController";
    bike.position = Vec3(-14, 0, -26);
    bike.price = 150;
    // The cheaper bike is listed first, so taking the garage cannot come from list order. Guards
    // are in sight too, which shows that an affordable facility comes before them.
    s.features.zones = {bike, garage};
    s.gunMoney = 260;
    cases.push_back({"gun money: the garage before the bike", s, Goal::BuyFacility, Vec3(14, 0, -26)});
    s.gunMoney = 200;
    cases.push_back({"gun money: the bike when the garage is out of reach", s, Goal::BuyFacility, Vec3(-14, 0, -26)});
    s.guards = s.enemies = {};
    s.conqueredBases = 2;
    cases.push_back({"gun money after the fight: the flag, for what was used before", s, Goal::RaiseFlag,
                     Vec3(0, 0, 40)});
    // `untried` is a bit mask indexed by Goal. The bit set is the goal the bike serves, and 200
    // still pays its price of 150.
    s.features.untried = 1u << static_cast<unsigned>(Goal::RideBike);
    cases.push_back({"gun money after the fight: a facility not yet tried", s, Goal::BuyFacility, Vec3(-14, 0, -26)});
  }
  for (const Case& c : cases) {
    auto choice = game::autoplay::choose(c.sight);
    ASSERT_TRUE(choice.has_value()) << c.what;
    EXPECT_EQ(choice->goal, c.goal) << c.what;
    EXPECT_EQ(choice->order.destination, c.destination) << c.what;
  }
}

TEST(AutoplayPlans, AimingHoldsTheStickTowardTheTargetAndLetsGoOverIt) {
  Sight s = guardedBase();
  RocketSight r = readyLauncher();
  r.striking = r.aiming = true;
  // The circle starts well short of the pair, some 42 from their middle.
  r.circle = Vec3(10, 0, 0);
  s.features.rocket = r;
  s.flag.reset();  // a strike under way comes before anything else
  auto choice = game::autoplay::choose(s);
  ASSERT_TRUE(choice && choice->order.hold);
  EXPECT_EQ(choice->goal, Goal::RocketStrike);
  ASSERT_TRUE(choice->order.axes);
  // Stick axes map to x and z on the ground: from (10, 0) to (21, 40.5) is the direction (11,
  // 40.5).
  const tl::Vec2 toward = glm::normalize(tl::Vec2(21 - 10, 40.5f - 0));
  EXPECT_NEAR(glm::dot(glm::normalize(*choice->order.axes), toward), 1, 1e-3) << "toward the pair's middle";
  EXPECT_NEAR(glm::length(*choice->order.axes), 1, 1e-4) << "full deflection while far";

  // About 0.14 from the middle, so the test allows a small miss and asks for no exact hit.
  s.features.rocket->circle = Vec3(21.1f, 0, 40.4f);
  choice = game::autoplay::choose(s);
  ASSERT_TRUE(choice && choice->order.hold);
  EXPECT_FALSE(choice->order.axes) << "over the pair: let go, which launches";

  // `striking` stays true, so the order must still hold the leader in place, only without any
  // stick.
  s.features.rocket->aiming = false;  // the rocket flies
  choice = game::autoplay::choose(s);
  ASSERT_TRUE(choice && choice->order.hold);
  EXPECT_FALSE(choice->order.axes) << "hands off during the flight";
}

}  // namespace
