// The built-in player's special attacks, through the real frame loop on the game's home area in
// the rocket and sniper ranges (tests/attacks): it walks onto the opened pad, lifts the finger,
// aims with the stick and lets go, and the strike or the shot lands where it aimed. The leader is
// placed by the test only before the player takes over; from then on it is moved by the stick alone.
#include <gtest/gtest.h>

#include "../attacks/SniperRangeFixture.h"
#include "attacks/GranatometZoneController.h"
#include "attacks/RocketLaunchActivator.h"
#include "game/autoplay/Autoplayer.h"

namespace {

using attacks_test::SniperRange;
using testing_support::kFrame;

// Pub 0 bought the way the ranges' own tests buy it (the leader placed in its zone, a tap), which
// opens the launcher from build index 2 and the sniper post from 3.
void buyPub0(tl::Engine& engine, tl::GameObject& leader) {
  game::GunMoneySystem::SetCountOfGunMoney(100);
  leader.setPosition(facilities_test::at(engine.scene(), "HomeArea/Pubs/PubZone_0/Zone").position());
  engine.run(3);
  tl::Input& input = tl::Input::of(engine);
  input.pointerDown({540, 960});
  engine.step(kFrame);
  input.pointerUp();
  engine.step(kFrame);
  for (int i = 0; i < 600 && !facilities::PubUnlockController::isUnlockedPub; ++i) engine.step(kFrame);
  ASSERT_TRUE(facilities::PubUnlockController::isUnlockedPub);
  engine.run(2);
}

// Runs frames until `done` or `seconds` of game time have passed; false on the time running out.
template <class Done>
bool runUntil(tl::Engine& engine, float seconds, Done done) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    if (done()) return true;
    engine.step(kFrame);
  }
  return done();
}

class AutoplayRocket : public ::testing::Test {
 public:
  void SetUp() override {
    tl::useInMemoryPrefs();
    player::ArmyAttackController::setIsAttackStarted(false);
    attacks_test::writeRangeContent(dir.path(), "RocketRange.json");
    game::setUpEngine(engine, dir.path().string());
  }
  void TearDown() override { game::UIManager::currentState = game::UIManager::GameState::Game; }
  tl::GameObject& object(const std::string& path) { return facilities_test::at(engine.scene(), path); }
  tl::Ref<player::EnemyHealth> enemy(const std::string& name) {
    return tl::Ref<player::EnemyHealth>(object("Enemies/" + name).getComponent<player::EnemyHealth>());
  }

  testing_support::TempDir dir{"turfline-autoplay-rocket"};
  tl::Engine engine;
};

TEST_F(AutoplayRocket, StrikesThePairOfGuardsAndLeavesTheOneOutsideTheCircle) {
  engine.loadScene(2);
  engine.step(kFrame);
  game::UIManager::currentState = game::UIManager::GameState::Game;
  tl::GameObject* leader = engine.scene().findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  buyPub0(engine, *leader);
  auto& launcher = *object("HomeArea/RocketSet/RocketPad").getComponent<attacks::RocketLaunchActivator>();
  auto& circle = *object("HomeArea/RocketSet/TargetCircle").getComponent<attacks::GranatometZoneController>();
  ASSERT_TRUE(object("HomeArea/RocketSet/RocketPad").activeInHierarchy()) << "the pub opened the launcher";
  const auto in0 = enemy("GuardIn0"), in1 = enemy("GuardIn1"), out = enemy("GuardOut");
  const int outHealth = out->healthPoints;
  const tl::Vec3 between = (object("Enemies/GuardIn0").position() + object("Enemies/GuardIn1").position()) * 0.5f;

  auto player = game::autoplay::Autoplayer::attach(engine);
  ASSERT_TRUE(runUntil(engine, 30, [&] { return launcher.isAiming(); })) << "it walks onto the pad and lifts the finger";
  ASSERT_TRUE(runUntil(engine, 30, [&] { return circle.launches() == 1; })) << "it lets go once the circle is there";
  EXPECT_LT(glm::length(tl::Vec2(circle.gameObject().position().x - between.x, circle.gameObject().position().z - between.z)),
            1.0f)
      << "the circle was let go between the two guards";
  ASSERT_TRUE(runUntil(engine, 3, [&] { return circle.rocketsInFlight() == 0; }));
  engine.step(kFrame);
  const auto down = [](const tl::Ref<player::EnemyHealth>& h) { return !h || h->IsKilled(); };
  EXPECT_TRUE(down(in0));
  EXPECT_TRUE(down(in1));
  ASSERT_FALSE(down(out));
  EXPECT_EQ(out->healthPoints, outHealth) << "the guard outside the circle is not hit";
  EXPECT_FALSE(launcher.cooldownTimer()->IsReady()) << "the launcher cools down";
  EXPECT_EQ(player->used().at(game::autoplay::Goal::RocketStrike), 1);
}

class AutoplaySniper : public SniperRange {};

TEST_F(AutoplaySniper, SwingsTheScopeOntoATargetAndShoots) {
  load(3);
  buyPub0();
  ASSERT_TRUE(object("HomeArea/SniperSet/SniperPad").activeInHierarchy()) << "the pub opened the post";
  int before = 0;
  for (int i = 0; i < 3; ++i) before += target(i).healthPoints;

  auto player = game::autoplay::Autoplayer::attach(engine);
  ASSERT_TRUE(runUntil(engine, 30, [&] { return scopeUp(); })) << "it walks onto the pad and lifts the finger";
  ASSERT_TRUE(runUntil(engine, 20, [&] { return scope().shotsFired() == 1; })) << "it fires once the aim has settled";
  seconds(1);
  int after = 0;
  for (int i = 0; i < 3; ++i) after += target(i).healthPoints;
  EXPECT_GE(before - after, scope().damage) << "the shot went through a target";
  EXPECT_EQ(player->used().at(game::autoplay::Goal::SniperShot), 1);
}

}  // namespace
