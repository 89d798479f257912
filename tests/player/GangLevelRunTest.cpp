// Level 2's gang driven by its input script through the real frame loop: it follows the joystick
// in formation, kills the targets and regroups on its points.
#include <gtest/gtest.h>

#include <memory>

#include "GangFixture.h"
#include "platform/input/InputScript.h"

namespace player_test {
namespace {

struct GangRun {
  tl::Engine engine;
  player::PlayerManager* gang = nullptr;
  tl::GameObject* leader = nullptr;

  GangRun() {
    game::setUpEngine(engine, kContent);
    tl::InputScript::attach(engine, std::make_shared<tl::InputScript>(tl::InputScript::load(kContent + "/input/level02_gang.json")));
    engine.loadScene(2);
    engine.step(kFrame);
    gang = engine.scene().findObjectOfType<player::PlayerManager>();
    leader = engine.scene().findWithTag("PlayerLeader");
    // Level 2's gang grows from its barracks; this run starts it with a head bandit and two
    // followers joined on the first frame, as a placed gang joins.
    if (!gang) return;
    const tl::Vec3 home = gang->gameObject().position();
    tl::GameObject& head = banditTemplate("PlayerBandit_Head").instantiate(engine.scene(), home + tl::Vec3(0, 0, -2));
    head.setName("HeadBandit");
    gang->TakeHeadBandit(head);
    for (float x : {-2.0f, 2.0f}) {
      tl::GameObject& b = banditTemplate("PlayerBandit_OnBase").instantiate(engine.scene(), home + tl::Vec3(x, 0, -1));
      b.setName(x < 0 ? "Bandit1" : "Bandit2");
      gang->AddNewPlayerBandit(b);
    }
  }
  void runUntil(double seconds) {
    while (engine.time().time() < seconds - 1e-6) engine.step(kFrame);
  }
  // The widest distance of a living member from its formation point, across the ground.
  float widestFromPoint() const {
    float widest = 0;
    for (player::PlayerMoveLerping* m : gang->members()) {
      tl::GameObject& b = m->gameObject();
      const player::GangMember* member = m->enabled() ? static_cast<player::GangMember*>(m) : b.getComponent<player::LeaderBanditController>();
      const tl::Vec3 d = b.position() - member->formationPoint();
      widest = std::max(widest, glm::length(tl::Vec2(d.x, d.z)));
    }
    return widest;
  }
  // The standing targets left under Enemies (which also holds the guard posts).
  int enemiesLeft() const {
    int n = 0;
    for (const tl::GameObject* e : engine.scene().findObject("Enemies")->children())
      if (e->name().starts_with("Target")) ++n;
    return n;
  }
};

TEST(GangLevelRun, TheGangFollowsInFormationKillsTheTargetsAndRegroups) {
  GangRun run;
  ASSERT_NE(run.gang, nullptr);
  ASSERT_NE(run.leader, nullptr);
  run.engine.step(kFrame);
  EXPECT_EQ(run.gang->members().size(), 3u) << "the head bandit and two followers joined";
  ASSERT_NE(run.gang->LeaderPlayer(), nullptr);
  EXPECT_EQ(run.gang->LeaderPlayer()->name(), "HeadBandit");
  EXPECT_EQ(run.enemiesLeft(), 5);

  // On the first walk the moving point goes with the leader and the gang keeps its shape.
  run.runUntil(2.2);
  const tl::GameObject* movingPoint = run.gang->pointToMove();
  EXPECT_NEAR(movingPoint->getComponent<tl::Body>()->speed(), 8.5f, 1e-3f);
  EXPECT_NEAR(movingPoint->position().z, run.leader->position().z, 0.2f);
  EXPECT_GT(run.leader->position().z, 8.0f);
  EXPECT_LT(run.widestFromPoint(), 2.5f) << "members run with their points";

  // The gang and the leader shoot down every target.
  run.runUntil(21.0);
  EXPECT_EQ(run.enemiesLeft(), 0);
  int shots = 0;
  for (player::PlayerMoveLerping* m : run.gang->members()) shots += m->shotsFired();
  shots += player_test::headOf(*run.gang->LeaderPlayer()).shotsFired();
  EXPECT_GT(shots, 5) << "the gang took part";

  // Walked back, the gang regroups on its points around the leader.
  run.runUntil(28.0);
  EXPECT_EQ(run.gang->members().size(), 3u);
  EXPECT_LT(run.widestFromPoint(), 0.3f);
  EXPECT_LT(glm::length(movingPoint->position() - run.leader->position()), 0.01f);
}

TEST(GangLevelRun, EveryShippedLevelBuildsItsNavigationMeshAsItLoads) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  for (int level = 1; level < engine.sceneCount(); ++level) {
    engine.loadScene(level);
    engine.step(kFrame);
    auto* nav = engine.module<tl::NavWorld>();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->hasMesh()) << engine.scene().name();
  }
}

TEST(GangLevelRun, Level2sBuildingsAreHolesInTheMeshAndItsHeadquartersIsNot) {
  tl::Engine engine;
  game::setUpEngine(engine, kContent);
  engine.loadScene(2);
  engine.step(kFrame);
  auto* nav = engine.module<tl::NavWorld>();
  // How far the mesh point nearest `at` lies from it, across the ground.
  auto gap = [&](const tl::Vec3& at) {
    tl::Vec3 onMesh;
    if (!nav->nearestPoint(at, tl::Vec3(4, 2, 4), onMesh)) return 100.0f;
    return glm::length(tl::Vec2(onMesh.x - at.x, onMesh.z - at.z));
  };
  EXPECT_GT(gap(engine.scene().findObject("Town/Garage")->position()), 1.5f) << "a building is a hole";
  EXPECT_LT(gap(engine.scene().findObject("PlayerHQ")->position()), 0.01f) << "the headquarters does not carve";
  EXPECT_LT(gap(tl::Vec3(0, 0, 20)), 0.01f);
}

}  // namespace
}  // namespace player_test
