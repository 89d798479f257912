// Every place a level sends its fighters to can be walked to from where the leader starts, round
// the town's houses and props: each enemy base's payment point, each barracks' capture circle and
// the flag. A house or a yard wall laid across a street would cut one of them off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarracksFixture.h"
#include "platform/navigation/NavWorld.h"
#include "territory/ConquerBaseContoller.h"
#include "territory/FlagConquer.h"
#include "territory/PaymentHouseHandler.h"

namespace territory_test {
namespace {

struct Goal {
  std::string what;
  tl::Vec3 at;
};

std::vector<Goal> goalsOf(const tl::Scene& scene) {
  std::vector<Goal> goals;
  for (auto* pay : scene.findObjectsOfType<territory::PaymentHouseHandler>())
    goals.push_back({pay->gameObject().path(), pay->gameObject().position()});
  for (auto* barracks : scene.findObjectsOfType<territory::BanditSpawnController>())
    goals.push_back({barracks->gameObject().path(), barracks->gameObject().child(0)->position()});
  for (auto* flag : scene.findObjectsOfType<territory::FlagConquer>())
    goals.push_back({flag->gameObject().path(), flag->gameObject().position()});
  return goals;
}

class LevelRoutes : public testing::TestWithParam<int> {};

TEST_P(LevelRoutes, EveryBaseBarracksAndTheFlagIsReachableFromTheStart) {
  tl::Engine engine;
  game::setUpEngine(engine, player_test::kContent);
  engine.loadScene(GetParam());
  engine.step(kFrame);
  const tl::Scene& scene = engine.scene();
  auto* nav = engine.module<tl::NavWorld>();
  const tl::GameObject* leader = scene.findWithTag("PlayerLeader");
  ASSERT_TRUE(nav && nav->hasMesh() && leader);
  ASSERT_NE(scene.findObject("Town"), nullptr) << "the level has its town";

  const std::vector<Goal> goals = goalsOf(scene);
  EXPECT_GE(goals.size(), 2u) << "a level has bases or barracks, and a flag or several barracks";
  for (const Goal& goal : goals) {
    tl::NavPath path;
    ASSERT_TRUE(nav->findPath(leader->position(), goal.at, path)) << goal.what;
    EXPECT_EQ(path.status, tl::NavPathStatus::complete) << goal.what << " is cut off";
    ASSERT_FALSE(path.corners.empty()) << goal.what;
    const tl::Vec3 end = path.corners.back();
    EXPECT_LT(glm::length(tl::Vec2(end.x - goal.at.x, end.z - goal.at.z)), 1.0f)
        << goal.what << ": the walk ends at " << end.x << ", " << end.z;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelRoutes, testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace territory_test
