// The marker that leads the player to the next base or barracks, on the shipped levels through the
// real frame loop: which goal it shows, when its edge arrow shows and which way it points, and that
// it makes way for the flag's arrow once nothing is left to take.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect.h"
#include "player/EnemyHealth.h"
#include "territory/ArrowUIForFlag.h"
#include "territory/BanditSpawnController.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/NextGoalMarker.h"

namespace territory_test {
namespace {

using testing_support::kFrame;
using tl::Vec2;
using tl::Vec3;

const std::string kContent = TURFLINE_CONTENT_DIR;

struct ShippedLevel {
  tl::Engine engine;
  territory::NextGoalMarker* marker = nullptr;

  explicit ShippedLevel(int buildIndex) {
    game::setUpEngine(engine, kContent);
    engine.loadScene(buildIndex);
    run(0.1);
    marker = engine.scene().findObjectOfType<territory::NextGoalMarker>();
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.step(kFrame);
  }
  tl::GameObject* object(const std::string& name) const { return engine.scene().findObject(name); }
  tl::GameObject* leader() const { return engine.scene().findWithTag("PlayerLeader"); }
  Vec2 screenPointOf(const Vec3& world) const {
    const Vec3 s = tl::Camera::main(engine.scene())->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  bool onScreen(const Vec3& world) const {
    const Vec3 s = tl::Camera::main(engine.scene())->worldToScreenPoint(world);
    const Vec2 screen = tl::Input::of(const_cast<tl::Engine&>(engine)).screenSize();
    return s.z > 0 && s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y;
  }
  // Fells every guard of the base and runs until it falls (at most 3 s); returns whether it did.
  bool conquer(const std::string& baseName) {
    auto* base = object(baseName)->getComponent<territory::ConquerBaseContoller>();
    // A fallen guard leaves the group at once, so walk a copy.
    const std::vector<tl::GameObject*> guards = base->EnemyParent()->children();
    for (tl::GameObject* guard : guards)
      if (auto* health = guard->getComponent<player::EnemyHealth>()) health->TakeDamage(1000000);
    for (int f = 0; f < 180 && !base->IsConquered(); ++f) engine.step(kFrame);
    return base->IsConquered();
  }
  void takeBarracks(const std::string& name) {
    object(name)->getComponent<territory::BanditSpawnController>()->setCurrentBarracksOwner(territory::BarracksOwner::Player);
  }
  // The arrow's head (its down direction) leans toward the goal's screen point.
  bool arrowPointsAtGoal() const {
    const auto* rect = marker->getComponent<tl::Rect>();
    const Vec3 at = rect->screenPosition();
    const Vec2 toGoal = screenPointOf(marker->goalPoint()) - Vec2(at.x, at.y);
    return glm::dot(glm::normalize(-rect->up()), glm::normalize(toGoal)) > 0.95f;
  }
};

TEST(NextGoalMarker, OnLevel3ItLeadsToEachBaseInAttackOrderThenMakesWayForTheFlag) {
  ShippedLevel level(3);
  ASSERT_NE(level.marker, nullptr) << "every level's HUD has it";
  tl::GameObject* checkpoint = level.object("B1_Checkpoint");
  ASSERT_EQ(level.marker->goal(), checkpoint);

  // From the start the checkpoint is beyond the top-left of the screen: the arrow stands on that
  // side, inside the screen, and points at it.
  ASSERT_FALSE(level.onScreen(level.marker->goalPoint()));
  ASSERT_TRUE(level.marker->arrowShown());
  const Vec3 arrow = level.marker->getComponent<tl::Rect>()->screenPosition();
  const Vec2 screen = tl::Input::of(level.engine).screenSize();
  EXPECT_LT(arrow.x, screen.x / 2);
  EXPECT_GT(arrow.y, screen.y / 2);
  EXPECT_TRUE(arrow.x > 0 && arrow.x < screen.x && arrow.y > 0 && arrow.y < screen.y);
  EXPECT_TRUE(level.arrowPointsAtGoal());
  // The world marker floats over the checkpoint's house.
  ASSERT_TRUE(level.marker->beaconShown());
  const Vec3 beacon = level.marker->beaconObject()->position();
  EXPECT_NEAR(beacon.x, -14, 0.01);
  EXPECT_NEAR(beacon.z, 40, 0.01);
  EXPECT_GT(beacon.y, level.marker->goalPoint().y + 3);
  // The attack order, not nearness, decides: next to the depot yard the checkpoint stays the goal.
  level.leader()->setPosition(Vec3(24, 0, 52));
  level.run(0.2);
  EXPECT_EQ(level.marker->goal(), checkpoint);
  level.leader()->setPosition(Vec3(0, 0, 0));

  ASSERT_TRUE(level.conquer("B1_Checkpoint"));
  level.run(0.1);
  EXPECT_EQ(level.marker->goal(), level.object("B2_DepotYard"));
  EXPECT_TRUE(level.marker->arrowShown());
  EXPECT_TRUE(level.arrowPointsAtGoal());
  EXPECT_NEAR(level.marker->beaconObject()->position().x, 24, 0.01);

  auto* flagArrow = level.engine.scene().findObjectOfType<territory::ArrowUIForFlag>();
  ASSERT_NE(flagArrow, nullptr);
  EXPECT_FALSE(flagArrow->enabled());
  ASSERT_TRUE(level.conquer("B2_DepotYard"));
  level.run(0.1);
  EXPECT_EQ(level.marker->goal(), nullptr);
  EXPECT_FALSE(level.marker->arrowShown());
  EXPECT_FALSE(level.marker->beaconShown());
  EXPECT_TRUE(flagArrow->enabled()) << "the flag's own arrow takes over";
}

TEST(NextGoalMarker, AGoalOnScreenHasOnlyItsWorldMarker) {
  ShippedLevel level(3);
  ASSERT_TRUE(level.marker->arrowShown());
  // The leader walks up the street to the checkpoint; the camera follows.
  level.leader()->setPosition(Vec3(-14, 0, 26));
  level.run(2);
  ASSERT_EQ(level.marker->goal(), level.object("B1_Checkpoint"));
  ASSERT_TRUE(level.onScreen(level.marker->goalPoint()));
  EXPECT_FALSE(level.marker->arrowShown());
  EXPECT_TRUE(level.marker->beaconShown());
}

TEST(NextGoalMarker, OnLevel5ItLeadsToTheNearestBarracksThePlayerDoesNotHold) {
  ShippedLevel level(5);
  ASSERT_NE(level.marker, nullptr);
  // K1 by the home, just beyond the right edge of the phone's screen.
  EXPECT_EQ(level.marker->goal(), level.object("K1"));
  EXPECT_TRUE(level.marker->arrowShown());
  EXPECT_GT(level.marker->getComponent<tl::Rect>()->screenPosition().x, tl::Input::of(level.engine).screenSize().x / 2);
  EXPECT_TRUE(level.arrowPointsAtGoal());
  EXPECT_TRUE(level.marker->beaconShown());

  level.takeBarracks("K1");
  level.run(0.1);
  EXPECT_EQ(level.marker->goal(), level.object("K2")) << "the nearest of the other three";
  EXPECT_TRUE(level.marker->arrowShown());
  EXPECT_TRUE(level.arrowPointsAtGoal());

  // The leader walks north to K4: it is the nearest now.
  level.leader()->setPosition(Vec3(-6, 0, 38));
  level.run(0.5);
  EXPECT_EQ(level.marker->goal(), level.object("K4"));
}

}  // namespace
}  // namespace territory_test
