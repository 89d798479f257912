// The motorbike of the home area in level 5's real scene: bought with gun money once the army
// rank is 7 and a pub stands, ridden with its hit points on top of the leader's, parked at the
// home, blown up, and bought again.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "economy/LevelWallets.h"
#include "facilities/BikeZones.h"
#include "facilities/FacilitiesTestSupport.h"
#include "framework/SavedState.h"
#include "persistence/Keys.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "player/CharacterMovement.h"
#include "player/PlayerHealth.h"
#include "vehicles/BikeHealthBar.h"
#include "vehicles/MotoBikeEnabler.h"
#include "vehicles/MotoBikeEngineSound.h"

namespace {

using facilities_test::at;
using testing_support::kFrame;

constexpr int kLevel = 5;
const std::string kSet = "HomeArea/BikeSet/";
constexpr tl::Vec3 kField{20, 0, -30};  // open ground away from every zone and area

// Level 5 with the leader standing in the open field and nothing bought yet. The tests keep
// pointers to the objects because paths change: the bike moves from the set to under the leader
// when mounted, and to the scene's root after an explosion or a dismount. The pointers hold as
// long as the level is not loaded again.
class MotorbikeTest : public ::testing::Test {
 public:
  void SetUp() override {
    tl::useInMemoryPrefs();
    game::setUpEngine(engine);
    // Saved before the level loads, so that the zones find the rank when they start.
    game::savedState().setInt(keys::UpgradeCountTime.name, 7);
    engine.loadScene(kLevel);
    engine.step(kFrame);
    leader = &at(engine.scene(), "Leader");
    bike = &at(engine.scene(), kSet + "Bike");
    health = leader->getComponent<player::PlayerHealth>();
    movement = leader->getComponent<player::CharacterMovement>();
    mountArea = at(engine.scene(), kSet + "MountArea").getComponent<vehicles::MotoBikeEnabler>();
    rebuy = at(engine.scene(), kSet + "ReBuyZone/Zone").getComponent<facilities::MotoBikeReBuy>();
    bar = leader->getComponentInChildren<vehicles::BikeHealthBar>(/*includeInactive=*/true);
    barCanvas = at(engine.scene(), "Leader/BikeBar").getComponent<tl::Canvas>();
    // Taken before any ride; explosions, dismounts and re-buys are all measured against this spot.
    parkedAt = bike->position();
    walkTo(kField);
  }

  // Puts the leader there in one jump, so areas in between are not entered, then runs a few frames
  // for the area at the target to react.
  void walkTo(const tl::Vec3& where, int frames = 4) {
    leader->setPosition(where);
    engine.run(frames);
  }
  void walkTo(const std::string& path) { walkTo(at(engine.scene(), path).position()); }
  void tap() {
    auto& input = tl::Input::of(engine);
    input.pointerDown({500, 500});
    engine.step(kFrame);
    input.pointerUp();
    engine.step(kFrame);
  }
  // Pays the zone held at `holder` with gun money until it hides itself.
  void pay(const std::string& holder) {
    // Refilled for each payment, so the price (100 for the pub, 150 for the bike) is covered and
    // the balance afterwards is 1000 less that price.
    game::GunMoneySystem::SetCountOfGunMoney(1000);
    tl::GameObject& zone = at(engine.scene(), holder + "/Zone");
    walkTo(zone.position());
    tap();
    // Payment runs over many frames; the limit of 1200, 20 seconds, ends the loop if the zone
    // never hides.
    for (int i = 0; i < 1200 && zone.activeSelf(); ++i) engine.step(kFrame);
    ASSERT_FALSE(zone.activeSelf()) << holder << " was not paid";
    // Stepping away lets the next walk to an area count as a fresh entry.
    walkTo(kField);
  }
  void buyBike() {
    pay("HomeArea/Pubs/PubZone_0");  // the bike's zone waits for a pub
    pay(kSet + "BikeZone");
    ASSERT_TRUE(bike->activeInHierarchy());
  }
  // Needs a bought bike at its spot and the leader outside the mount area. Success is judged by
  // the bike having become the leader's child.
  void mount() {
    walkTo(kSet + "MountArea");
    ASSERT_EQ(bike->parent(), leader);
  }
  // The extra frame lets the bar and the explosion check see the new hit points.
  void hit(int damage) {
    health->TakeDamage(damage);
    engine.step(kFrame);
  }
  bool onBikeAnimation() const { return movement->Animator()->getBool("IsOnBike"); }
  float barFill() const { return bar->getComponent<tl::Image>()->fillAmount(); }

  tl::Engine engine;
  tl::GameObject* leader = nullptr;
  tl::GameObject* bike = nullptr;
  player::PlayerHealth* health = nullptr;
  player::CharacterMovement* movement = nullptr;
  vehicles::MotoBikeEnabler* mountArea = nullptr;
  facilities::MotoBikeReBuy* rebuy = nullptr;
  vehicles::BikeHealthBar* bar = nullptr;
  tl::Canvas* barCanvas = nullptr;
  tl::Vec3 parkedAt{0};
};

TEST_F(MotorbikeTest, TheBikeStaysHiddenAndUnmountableUntilBought) {
  EXPECT_FALSE(bike->activeInHierarchy());
  walkTo(kSet + "MountArea");
  EXPECT_EQ(bike->parent(), &at(engine.scene(), "HomeArea/BikeSet"));
  EXPECT_EQ(health->HealthPoints(), 900);
  EXPECT_FLOAT_EQ(movement->Speed(), 8.5f);
}

TEST_F(MotorbikeTest, MountingAt900RidesFasterWithTheBikesHitPointsUntilTheyAreUsedUp) {
  buyBike();
  ASSERT_EQ(health->HealthPoints(), 900);
  mount();
  // The bike's 1000 hit points go on top of the leader's 900.
  EXPECT_EQ(health->HealthPoints(), 1900);
  EXPECT_EQ(mountArea->BaseHealth(), 900);
  EXPECT_EQ(bar->BaseHealth(), 900);
  EXPECT_FLOAT_EQ(movement->Speed(), 12.0f);
  EXPECT_FLOAT_EQ(movement->RotateSpeed(), 15.0f);
  EXPECT_TRUE(movement->IsBiking());
  EXPECT_TRUE(onBikeAnimation());
  EXPECT_NEAR(bike->localPosition().y, 0.45f, 1e-5f);
  EXPECT_TRUE(bike->getComponent<vehicles::MotoBikeEngineSound>()->enabled());
  EXPECT_TRUE(bar->enabled());
  EXPECT_FALSE(barCanvas->enabled()) << "a whole bike shows no bar";
  // The bar covers only the bike's 1000 points, so one point is a thousandth of it.
  EXPECT_NEAR(bar->FillPerHealthPoint(), 1.0f / 1000, 1e-7f);

  hit(5);
  // 1895 points left: (1895 - 900) / 1000 = 0.995.
  EXPECT_NEAR(barFill(), 0.995f, 1e-4f);
  EXPECT_FALSE(barCanvas->enabled()) << "a scratch under 1% shows no bar yet";
  hit(45);  // a shot
  // 1850 points left give 0.95, a loss of 5%, which is over the 1% that keeps the bar hidden.
  EXPECT_NEAR(barFill(), 0.95f, 1e-4f);
  EXPECT_TRUE(barCanvas->enabled()) << "the first real damage shows the bar";
  hit(950);  // exactly the hit points without the bike
  // 1850 - 950 = 900. The bike goes only when the hit points fall below the base, not when they
  // reach it.
  EXPECT_EQ(bike->parent(), leader) << "not used up at 900";
  EXPECT_NEAR(barFill(), 0.0f, 1e-4f);

  hit(1);  // 899
  EXPECT_FALSE(bike->activeSelf()) << "exploded";
  EXPECT_EQ(bike->parent(), nullptr);
  EXPECT_NEAR(glm::length(bike->position() - parkedAt), 0.0f, 1e-4f) << "back at its spot";
  EXPECT_FLOAT_EQ(movement->Speed(), 8.5f);
  EXPECT_FLOAT_EQ(movement->RotateSpeed(), 25.0f);
  EXPECT_FALSE(movement->IsBiking());
  EXPECT_FALSE(onBikeAnimation());
  EXPECT_FALSE(bar->enabled());
  EXPECT_FALSE(barCanvas->enabled());
  EXPECT_FALSE(bike->getComponent<vehicles::MotoBikeEngineSound>()->enabled());
  EXPECT_EQ(health->HealthPoints(), 899) << "the leader keeps what the bike did not take";
  EXPECT_TRUE(rebuy->gameObject().activeInHierarchy()) << "the re-buy zone opens";
}

TEST_F(MotorbikeTest, TheDismountAreaParksTheBikeAndPutsTheLeaderAt900WhateverItHad) {
  buyBike();
  // The leader arrives with 1900, 1550 and 901 points. 999 is the most the bike can take with a
  // point to spare, so it is still there to be parked in each round.
  for (int damage : {0, 350, 999}) {
    SCOPED_TRACE(damage);
    mount();
    if (damage) hit(damage);
    walkTo(kField);
    walkTo(kSet + "DismountArea");
    EXPECT_EQ(health->HealthPoints(), 900);
    EXPECT_EQ(bike->parent(), nullptr);
    EXPECT_TRUE(bike->activeSelf());
    EXPECT_NEAR(glm::length(bike->position() - parkedAt), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(movement->Speed(), 8.5f);
    EXPECT_FLOAT_EQ(movement->RotateSpeed(), 25.0f);
    EXPECT_FALSE(movement->IsBiking());
    EXPECT_FALSE(barCanvas->enabled());
    walkTo(kField);
  }
  // On foot again, the leader's wounds are its own: the parked bike is not blown up by them.
  hit(100);
  // The leader is at 800, under the 900 at which a ridden bike explodes, and a few frames pass for
  // a wrong explosion to show itself.
  engine.run(5);
  EXPECT_TRUE(bike->activeSelf());
  EXPECT_FALSE(rebuy->gameObject().activeInHierarchy());
}

TEST_F(MotorbikeTest, EnteringTheMountAreaAgainWhileRidingChangesNothing) {
  buyBike();
  mount();
  hit(200);
  walkTo(kField);
  walkTo(kSet + "MountArea");
  // 1900 - 200 = 1700. A second mount would have taken 1700 as the new base and added another
  // 1000.
  EXPECT_EQ(health->HealthPoints(), 1700);
  EXPECT_EQ(mountArea->BaseHealth(), 900);
  EXPECT_EQ(bike->parent(), leader);
}

TEST_F(MotorbikeTest, WhileTheLeaderIsOutOfItsMovementTheCarriedBikeIsNotDrawnAndCannotBeDestroyed) {
  buyBike();
  mount();
  movement->setEnabled(false);  // as in the car
  engine.step(kFrame);
  for (auto* r : bike->getComponentsInChildren<tl::MeshRenderer>(true)) EXPECT_FALSE(r->enabled());
  // Leaves 400, far under the base of 900, which would blow up the bike if the leader were riding.
  hit(1500);
  EXPECT_TRUE(bike->activeSelf());
  EXPECT_EQ(bike->parent(), leader);
  movement->setEnabled(true);
  // Has to come before the next step: with the movement back on, a frame at 400 points would
  // destroy the bike.
  health->setHealthPoints(1900);
  engine.step(kFrame);
  for (auto* r : bike->getComponentsInChildren<tl::MeshRenderer>(true)) EXPECT_TRUE(r->enabled());
}

TEST_F(MotorbikeTest, TheEngineGrowsLouderWhileAFingerIsDownAndStopsOnLeaving) {
  buyBike();
  mount();
  // Looked up after mounting, when the bike's path runs through the leader.
  auto* engineSound = at(engine.scene(), "Leader/Bike/Engine").getComponent<tl::SoundSource>();
  EXPECT_TRUE(engineSound->isPlaying());
  // The sound already plays at this point, only silently; the finger changes the volume, not
  // whether it plays.
  EXPECT_FLOAT_EQ(engineSound->volume(), 0.0f);
  tl::Input::of(engine).pointerDown({500, 500});
  engine.run(20);  // a third of a second at 1.5 a second
  // 20 frames of 1/60 s at 1.5 a second make 0.5; the tolerance is a little over one frame's
  // growth of 0.025.
  EXPECT_NEAR(engineSound->volume(), 0.5f, 0.03f);
  tl::Input::of(engine).pointerUp();
  engine.run(60);
  EXPECT_FLOAT_EQ(engineSound->volume(), 0.0f);
  walkTo(kSet + "DismountArea");
  EXPECT_FALSE(engineSound->isPlaying());
}

TEST_F(MotorbikeTest, ReBuyingBringsTheBikeBackAndTheNextExplosionReopensTheZoneAtFullCost) {
  buyBike();
  auto& saved = game::savedState();
  // The second round shows that a finished re-buy leaves nothing behind: price, fill and saved
  // flag must all be reset by the next explosion.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    mount();
    // Lands one point under the base whatever the leader mounted with; in the first round 1900 -
    // 900 + 1 = 1001 damage leaves 899.
    hit(health->HealthPoints() - mountArea->BaseHealth() + 1);
    ASSERT_FALSE(bike->activeSelf());
    ASSERT_TRUE(rebuy->gameObject().activeInHierarchy());
    EXPECT_EQ(rebuy->RequiredMoneyForUpgrade(), 150);
    EXPECT_EQ(rebuy->requiredMoneyText->text, "150");
    EXPECT_FLOAT_EQ(rebuy->fillUpgradeImage->fillAmount(), 0.0f);
    EXPECT_EQ(saved.getInt(keys::ReBuyBikeCost.name, -1), 150);
    // The flag is 0 while the bike is lost and 1 once it is bought back; the default of -1 tells a
    // missing key from either.
    EXPECT_EQ(saved.getInt(keys::CheckReboughtBike.name, -1), 0);
    EXPECT_FLOAT_EQ(saved.getFloat(keys::FillImageReBike.name, -1), 0.0f);
    walkTo(kField);
    const int guns = 1000;
    game::GunMoneySystem::SetCountOfGunMoney(guns);
    pay(kSet + "ReBuyZone");
    EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), guns - 150);
    EXPECT_TRUE(bike->activeSelf()) << "back at its spot";
    EXPECT_NEAR(glm::length(bike->position() - parkedAt), 0.0f, 1e-4f);
    EXPECT_EQ(saved.getInt(keys::CheckReboughtBike.name, -1), 1);
  }
}

}  // namespace
