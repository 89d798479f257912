// The player's car in the home area of level 5's real scene: the garage bought with gun money
// once the army rank is 9 and a pub stands, a drive launched from its pad, fuel that burns while
// the finger is down, the drive home on an empty tank, the blows the car deals, a win while
// driving, and the garage's cooldown that outlives a level load.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "economy/LevelWallets.h"
#include "facilities/FacilitiesTestSupport.h"
#include "facilities/TimedFacilityZones.h"
#include "facilities/Timer.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavWorld.h"
#include "platform/physics/Body.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "player/CameraFollowing.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "ui/UIManager.h"
#include "vehicles/CarController.h"
#include "vehicles/CarDamageDealing.h"
#include "vehicles/PlayersCarActivator.h"

namespace {

using facilities_test::at;
using testing_support::kFrame;

constexpr int kLevel = 5;
// Object names are appended directly, so the trailing slash has to stay.
const std::string kSet = "HomeArea/CarSet/";
constexpr tl::Vec3 kField{20, 0, -30};  // open ground away from every zone and pad

// Runs the tests on a real level load. A drive needs its steps in order: load() with a high enough
// rank, buyGarage(), then launch(); the helpers leave the leader on the open field between
// purchases, so that no zone or pad reacts to a later tap.
class CarTest : public ::testing::Test {
 public:
  void SetUp() override {
    tl::useInMemoryPrefs();
    game::setUpEngine(engine);
    load(9);
  }
  // The game state is static and would otherwise carry a won or lost level into the next test.
  void TearDown() override { game::UIManager::resetStatics(); }

  // The rank is stored before the scene loads, so that the level starts with it. All the pointers
  // are then looked up again, because those from an earlier load belong to a scene that has been
  // replaced.
  void load(int rank) {
    game::savedState().setInt(keys::UpgradeCountTime.name, rank);
    engine.loadScene(kLevel);
    game::UIManager::currentState = game::UIManager::GameState::Game;
    engine.step(kFrame);
    leader = &at(engine.scene(), "Leader");
    car = &at(engine.scene(), kSet + "GarageParent/Car");
    controller = car->getComponent<vehicles::CarController>();
    pad = at(engine.scene(), kSet + "CarLaunchPad").getComponent<vehicles::PlayersCarActivator>();
    health = leader->getComponent<player::PlayerHealth>();
    movement = leader->getComponent<player::CharacterMovement>();
    walkTo(kField);
  }

  // Places the leader there in one jump; the frames that follow let zones and pads notice the
  // arrival or the departure.
  void walkTo(const tl::Vec3& where, int frames = 4) {
    leader->setPosition(where);
    engine.run(frames);
  }
  // Rounds to the nearest frame: at 60 frames a second 0.3 s is 18 frames, and without the added
  // half a quotient just under 18 would be cut to 17.
  void seconds(float s) { engine.run(static_cast<int>(s / kFrame + 0.5f)); }
  tl::Input& input() { return tl::Input::of(engine); }
  // Press and release each get a frame of their own, so that the game sees both.
  void tap() {
    input().pointerDown({500, 500});
    engine.step(kFrame);
    input().pointerUp();
    engine.step(kFrame);
  }
  // Pays the zone held at `holder` with gun money; false when it stays unpaid.
  bool pay(const std::string& holder) {
    // The wallet is set anew for each purchase, so an unpaid zone is never down to a lack of
    // money.
    game::GunMoneySystem::SetCountOfGunMoney(1000);
    tl::GameObject& zone = at(engine.scene(), holder + "/Zone");
    walkTo(zone.position());
    tap();
    // A paid zone switches itself off, which ends the wait; the frame limit makes a zone that
    // refuses payment return false instead of looping forever.
    for (int i = 0; i < 1200 && zone.activeSelf(); ++i) engine.step(kFrame);
    walkTo(kField);
    return !zone.activeSelf();
  }
  // The pub comes first because the garage zone depends on it. The ASSERT macros return from the
  // function they stand in, so this helper and launch() have to be void.
  void buyGarage() {
    ASSERT_TRUE(pay("HomeArea/Pubs/PubZone_0")) << "the garage waits for a pub";
    ASSERT_TRUE(pay(kSet + "CarZone")) << "the garage was not paid";
    ASSERT_TRUE(car->activeInHierarchy());
  }
  tl::Vec3 padSpot() { return at(engine.scene(), kSet + "CarLaunchPad").position(); }
  // Needs a bought garage and a pad that is ready. The extra frame after the tap lets the drive
  // begin before it is checked.
  void launch() {
    walkTo(padSpot());
    tap();
    engine.step(kFrame);
    ASSERT_TRUE(pad->IsDriving()) << "the drive starts";
    ASSERT_EQ(leader->parent(), car) << "the leader is seated";
  }
  // Holds the stick at `axes` (the finger counts as down) for `s` seconds.
  void steer(tl::Vec2 axes, float s) {
    input().setStick(axes);
    seconds(s);
    // The stick stays held until it is cleared, and would go on driving the car and burning fuel.
    input().setStick(std::nullopt);
    engine.step(kFrame);
  }
  facilities::Timer& timer() { return *pad->cooldownTimer(); }
  player::CameraFollowing& camera() {
    return *tl::Camera::main(engine.scene())->getComponent<player::CameraFollowing>();
  }
  float fuelShown() { return at(engine.scene(), kSet + "GarageParent/Car/FuelBar/Fill").getComponent<tl::Image>()->fillAmount(); }
  // A launch reverses all three of these: it switches off the movement and the mover, and makes
  // the car the leader's parent.
  bool onFoot() const {
    return movement->enabled() && leader->getComponent<tl::CharacterMover>()->enabled() && leader->parent() == nullptr;
  }

  tl::Engine engine;
  tl::GameObject* leader = nullptr;
  tl::GameObject* car = nullptr;
  vehicles::CarController* controller = nullptr;
  vehicles::PlayersCarActivator* pad = nullptr;
  player::PlayerHealth* health = nullptr;
  player::CharacterMovement* movement = nullptr;
};

TEST_F(CarTest, TheGarageOpensAtRankNineExactly) {
  // Both sides of the threshold run with the pub bought, so the rank alone decides. At 8 the
  // second payment waits out its whole frame limit and returns false.
  for (int rank : {8, 9}) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    tl::useInMemoryPrefs();
    load(rank);
    ASSERT_TRUE(pay("HomeArea/Pubs/PubZone_0"));
    EXPECT_EQ(pay(kSet + "CarZone"), rank >= 9);
    EXPECT_EQ(car->activeInHierarchy(), rank >= 9);
    EXPECT_EQ(pad->gameObject().activeInHierarchy(), rank >= 9);
  }
}

TEST_F(CarTest, ALaunchSeatsTheLeaderAndHandsTheCameraAndStickToTheCar) {
  buyGarage();
  ASSERT_TRUE(timer().IsReady()) << "the garage's very first opening is ready at once";
  const tl::Vec3 parked = car->position();
  launch();
  EXPECT_TRUE(controller->enabled());
  EXPECT_FALSE(movement->enabled());
  EXPECT_FALSE(leader->getComponent<tl::CharacterMover>()->enabled());
  EXPECT_EQ(camera().CurrentTarget(), car);
  EXPECT_NEAR(glm::length(leader->position() - at(engine.scene(), kSet + "GarageParent/Car/Seat").position()), 0, 1e-3f);
  EXPECT_TRUE(car->getComponent<vehicles::CarController>()->carEngine->isPlaying());

  seconds(0.3f);
  EXPECT_EQ(health->HealthPoints(), vehicles::PlayersCarActivator::kDrivingHealth);
  // The blow is checked only after another 0.3 s, which leaves the drive time to put the health
  // back.
  health->TakeDamage(3000);
  seconds(0.3f);
  EXPECT_EQ(health->HealthPoints(), vehicles::PlayersCarActivator::kDrivingHealth) << "damage in the car is undone";

  // Up the stick: the car drives north, turns that way and carries the leader.
  const float fuelBefore = controller->TimeBenzinValue();
  // Two seconds at the stick cost 2 units of fuel, so the bar should show about 28 of 30, or 0.93.
  // The 0.05 tolerance covers the frame in which the stick is let go.
  steer({0, 1}, 2);
  EXPECT_GT(car->position().z, parked.z + 5);
  EXPECT_LT(controller->body()->speed(), vehicles::CarController::kTopSpeed + 0.5f);
  // A dot product above 0.99 means the car points within about 8 degrees of north.
  EXPECT_GT(glm::dot(car->forward(), tl::Vec3(0, 0, 1)), 0.99f);
  EXPECT_NEAR(controller->TimeBenzinValue(), fuelBefore - 2, 0.05f);
  EXPECT_NEAR(glm::length(leader->position() - at(engine.scene(), kSet + "GarageParent/Car/Seat").position()), 0, 1e-3f);
  EXPECT_NEAR(fuelShown(), controller->TimeBenzinValue() / 30, 0.01f);
}

TEST_F(CarTest, FuelBurnsOnlyWhileTheFingerIsDownAndAnEmptyTankDrivesHome) {
  buyGarage();
  // The field spot, off the pad; the leader returns here later to end its stay on the pad.
  const tl::Vec3 stood = leader->position();
  walkTo(padSpot());
  const tl::Vec3 onPad = leader->position();
  // Set before the launch, because this is the value the end of the drive has to give back.
  health->setHealthPoints(640);
  launch();
  const tl::Vec3 parked = car->position();
  const float full = controller->TimeBenzinValue();
  EXPECT_FLOAT_EQ(full, 30);

  seconds(1);
  EXPECT_NEAR(controller->TimeBenzinValue(), full, 1e-4f) << "no finger, no burn";
  // A finger without a stick direction separates the two effects: fuel burns, yet the car is not
  // pushed.
  input().pointerDown({500, 500});
  seconds(2);
  EXPECT_NEAR(controller->TimeBenzinValue(), full - 2, 0.05f) << "a finger down burns fuel without moving";
  EXPECT_NEAR(glm::length(car->position() - parked), 0, 0.05f) << "no stick, no push";
  EXPECT_GT(controller->carEngine->volume(), 0.9f) << "the engine is loud while the finger is down";
  input().pointerUp();
  seconds(1);
  EXPECT_LT(controller->carEngine->volume(), 0.1f) << "and fades when it is lifted";

  // Out into the field, then hold on until the tank is empty.
  steer({1, 0.3f}, 3);
  // The car must be well away from the garage, or the drive home would prove nothing.
  ASSERT_GT(glm::length(car->position() - parked), 8);
  input().pointerDown({500, 500});
  // About 25 s of fuel remain after the 2 s and 3 s already burnt, some 1500 frames at 60 a
  // second, so the limit leaves ample room.
  for (int i = 0; i < 3000 && controller->TimeBenzinValue() > 0; ++i) engine.step(kFrame);
  input().pointerUp();
  ASSERT_LE(controller->TimeBenzinValue(), 0);
  EXPECT_NEAR(fuelShown(), 0, 1e-4f);
  engine.run(3);
  EXPECT_TRUE(controller->IsReturning());
  EXPECT_TRUE(controller->body()->isKinematic);

  // The wait and its verdict sit in one lambda, so running out of frames fails the test here.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 1800 && pad->IsDriving(); ++i) engine.step(kFrame);
    return !pad->IsDriving();
  }()) << "the car gets home";
  EXPECT_FALSE(controller->enabled());
  EXPECT_TRUE(controller->IsInGarage());
  EXPECT_NEAR(glm::length(car->position() - parked), 0, 0.01f);
  EXPECT_TRUE(onFoot());
  EXPECT_NEAR(leader->position().x, onPad.x, 0.05f);
  EXPECT_NEAR(leader->position().z, onPad.z, 0.05f) << "set down where the drive began";
  EXPECT_EQ(health->HealthPoints(), 640);
  EXPECT_EQ(camera().CurrentTarget(), leader);
  // The cooldown starts at 60 and has only just begun, so less than 2 s of it may be gone.
  EXPECT_GT(timer().TimeValue(), 58) << "the garage cools down";
  EXPECT_LE(timer().TimeValue(), 60);
  EXPECT_FALSE(controller->carEngine->isPlaying());

  // On the pad again: nothing until the cooldown is over and the leader has stepped off and back.
  tap();
  EXPECT_FALSE(pad->IsDriving()) << "cooling down";
  // Ends the cooldown at once, so the next refusal can only come from the leader not having left
  // the pad.
  timer().StartCooldown(0);
  tap();
  EXPECT_FALSE(pad->IsDriving()) << "one drive per stay on the pad";
  walkTo(stood);
  walkTo(padSpot());
  tap();
  engine.step(kFrame);
  EXPECT_TRUE(pad->IsDriving());
  EXPECT_NEAR(controller->TimeBenzinValue(), 30, 0.05f) << "every drive starts with a full tank";
}

TEST_F(CarTest, AnEnemyComingIntoTheCarTakesOneBlowAndSlidesTwoUnitsAway) {
  buyGarage();
  launch();
  tl::GameObject& enemy = engine.scene().createObject("Dummy");
  enemy.setTag("Enemy");
  enemy.addComponent<tl::Collider>().size = tl::Vec3(0.8f, 2, 0.8f);
  auto* enemyHealth = &enemy.addComponent<player::EnemyHealth>();
  enemyHealth->healthPoints = 1000;
  auto* hitBox = at(engine.scene(), kSet + "GarageParent/Car/CarHitBox").getComponent<vehicles::CarDamageDealing>();

  struct Entry {
    tl::Vec3 from;  // relative to the car
    int healthAfter;
  };
  // Each blow takes 150: 1000 to 850, then 850 to 700. The second entry comes from another side,
  // so a fixed slide direction would fail: from (-1, 1.5) the way out is (-0.55, 0.83), and 2
  // units along it end near (-2.1, 3.2).
  const Entry entries[] = {{{1.5f, 0, 0}, 850}, {{-1.0f, 0, 1.5f}, 700}};
  int hits = 0;
  for (const Entry& e : entries) {
    const tl::Vec3 in = car->position() + e.from;
    enemy.setPosition(in);
    engine.run(2);
    EXPECT_EQ(enemyHealth->healthPoints, e.healthAfter);
    EXPECT_EQ(hitBox->Hits(), ++hits);
    // Long enough for the slide to finish, and for a repeated blow to show up.
    seconds(1.2f);
    EXPECT_EQ(hitBox->Hits(), hits) << "one blow for one entry, however long it stays";
    const tl::Vec3 away = glm::normalize(tl::Vec3(e.from.x, 0, e.from.z));
    EXPECT_NEAR(glm::length(enemy.position() - in), 2, 0.01f) << "slid 2 units";
    EXPECT_GT(glm::dot(glm::normalize(enemy.position() - in), away), 0.99f) << "away from the car";
    enemy.setPosition(car->position() + tl::Vec3(0, 0, -10));  // out, and then in again
    engine.run(2);
  }

  // A player's fighter is not hit.
  enemy.setTag("Player");
  // Closer than the first entry's 1.5 units, so only the changed tag can explain the missing hit.
  enemy.setPosition(car->position() + tl::Vec3(1, 0, 0));
  engine.run(2);
  EXPECT_EQ(hitBox->Hits(), hits);
}

TEST_F(CarTest, AWinOrALossWhileDrivingStopsTheCarAndSetsTheLeaderDownBesideIt) {
  using State = game::UIManager::GameState;
  for (State end : {State::LevelComplete, State::LevelFailed}) {
    SCOPED_TRACE(end == State::LevelComplete ? "won" : "lost");
    // Starts each pass from empty prefs; the cooldown left by the first drive would otherwise
    // block the second launch.
    tl::useInMemoryPrefs();
    load(9);
    buyGarage();
    health->setHealthPoints(700);
    launch();
    // The car has to be moving and away from its garage when the level ends.
    steer({-1, 0}, 1.5f);
    game::UIManager::currentState = end;
    seconds(0.5f);
    EXPECT_FALSE(pad->IsDriving());
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(controller->body()->isKinematic);
    EXPECT_TRUE(onFoot());
    EXPECT_EQ(health->HealthPoints(), 700);
    EXPECT_EQ(camera().CurrentTarget(), leader);
    EXPECT_LT(glm::length(leader->position() - car->position()), 4) << "beside the car";
    EXPECT_GT(timer().TimeValue(), 0) << "the garage cools down";
    const tl::Vec3 stopped = car->position();
    // Another second shows that the car neither rolls on nor sets off for home.
    seconds(1);
    EXPECT_NEAR(glm::length(car->position() - stopped), 0, 1e-3f) << "the car stands still after the end";
  }
}

TEST_F(CarTest, GettingOutWithNoRoomPutsTheLeaderOnTheNearestWalkablePoint) {
  buyGarage();
  launch();
  const tl::Vec3 offTheMap{200, 0, 200};
  // Moves the car with the seated leader far off the walkable ground, so there is no place to get
  // out beside it.
  controller->body()->movePosition(offTheMap);
  engine.run(2);
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  seconds(0.5f);
  ASSERT_TRUE(onFoot());
  const auto* nav = engine.module<tl::NavWorld>();
  ASSERT_NE(nav, nullptr);
  tl::Vec3 onMesh;
  // The search box is narrow sideways but 3 high, so a height difference is allowed; the next
  // check likewise compares only x and z.
  ASSERT_TRUE(nav->nearestPoint(leader->position(), tl::Vec3(0.2f, 3, 0.2f), onMesh)) << "the leader stands on walkable ground";
  EXPECT_LT(glm::length(tl::Vec2(onMesh.x - leader->position().x, onMesh.z - leader->position().z)), 0.05f);
  EXPECT_GT(glm::length(leader->position() - offTheMap), 50);
}

TEST_F(CarTest, TheCooldownOutlivesALevelLoad) {
  buyGarage();
  launch();
  // The car is still at its garage, so the drive home is short.
  controller->SetTimeBenzinValue(0);  // out of fuel at once: home and cooling down
  for (int i = 0; i < 1200 && pad->IsDriving(); ++i) engine.step(kFrame);
  ASSERT_FALSE(pad->IsDriving());
  const float left = timer().TimeValue();
  ASSERT_GT(left, 50);

  // The prefs are not reset here, unlike in the tests that loop, because the cooldown has to
  // survive in them. The pub and the garage still have to be bought again.
  load(9);
  ASSERT_TRUE(pay("HomeArea/Pubs/PubZone_0"));
  ASSERT_TRUE(pay(kSet + "CarZone"));
  EXPECT_GT(timer().TimeValue(), 0);
  EXPECT_LT(timer().TimeValue(), left) << "the cooldown went on counting";
  // The leader arrives fresh on the pad, so only the cooldown can refuse this drive.
  walkTo(padSpot());
  tap();
  engine.step(kFrame);
  EXPECT_FALSE(pad->IsDriving()) << "the new load's garage still cools down";
}

}  // namespace
