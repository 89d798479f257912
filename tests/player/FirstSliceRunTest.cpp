// Level 1's first slice driven by its input script through the real frame loop.
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/CameraFollowing.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"

namespace player_test {
namespace {

using testing_support::kFrame;
const std::string kContent = TURFLINE_CONTENT_DIR;

TEST(FirstSlice, TheScriptedWalkKillsEveryTargetWithThreeShotsEach) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(
                                      tl::InputScript::load(kContent + "/input/level01_targets.json")));
  engine.loadScene(1);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();
  std::vector<tl::Ref<tl::GameObject>> targets;
  for (tl::GameObject* o : scene.findObject("Enemies")->children()) targets.emplace_back(o);
  ASSERT_GE(targets.size(), 4u);
  auto* leader = scene.findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  auto* movement = leader->getComponent<player::CharacterMovement>();
  auto* camera = scene.findObject("MainCamera");
  ASSERT_NE(camera, nullptr);

  engine.run(static_cast<int>(23 / kFrame));
  int alive = 0;
  for (auto& t : targets) alive += t.alive();
  EXPECT_EQ(alive, 0) << "every target died and was removed after its death";
  // 100 hit points: 35 + 35 + 35 brings a target to -5.
  EXPECT_EQ(movement->shotsFired(), 3 * static_cast<int>(targets.size()));
  EXPECT_GT(leader->position().z, 20) << "the leader walked up the yard";
  const tl::Vec3 offset = camera->getComponent<player::CameraFollowing>()->offset;
  EXPECT_LT(glm::length(camera->position() - (leader->position() + offset)), 0.5f) << "the camera followed";
}

}  // namespace
}  // namespace player_test
