// The scenery of the shipped levels: every town bends away from the leader, the docks' water
// waves below the quay, and the marker arrows bob.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "army/UpgradeLevelFixture.h"
#include "effects/ArrowRotator.h"
#include "effects/DepthTextureEnabler.h"
#include "effects/MeshWave.h"
#include "effects/RoundMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

using army_test::Level;

class CurvedTown : public testing::TestWithParam<int> {};

// One bend for the whole town, around the leader wherever it goes: the ground and the houses on it
// fall away together. What lies flat on the ground is finely divided, so that it bends as the
// ground does instead of tilting between its corners.
TEST_P(CurvedTown, TheGroundAndTheTownBendAroundTheLeaderTogether) {
  Level l(GetParam());
  l.leader->setPosition({3, 0, 7});
  l.run(0.1f);
  std::vector<tl::MeshRenderer*> drawn = l.at("Town").getComponentsInChildren<tl::MeshRenderer>(true);
  for (tl::MeshRenderer* r : l.at("Ground").getComponentsInChildren<tl::MeshRenderer>(true)) drawn.push_back(r);
  ASSERT_GT(drawn.size(), 50u);
  const float power = l.at("CurvedWorld/ground").getComponent<effects::RoundMesh>()->Power;
  EXPECT_GT(power, 0.0f);
  for (tl::MeshRenderer* r : drawn) {
    const tl::MaterialPtr m = r->sharedMaterial();
    ASSERT_NE(m, nullptr) << r->gameObject().name();
    SCOPED_TRACE(r->gameObject().name() + " drawn with " + m->name);
    EXPECT_EQ(m->shader, "CurvedWorld");
    const tl::Vec4 centre = m->getVector("_Center");
    EXPECT_NEAR(centre.x, 3, 0.2f);
    EXPECT_NEAR(centre.z, 7, 0.2f);
    EXPECT_EQ(m->getFloat("_Power"), power);
    EXPECT_EQ(m->getFloat("_Offset"), 0.0f);
    EXPECT_EQ(m->getVector("_Direction"), tl::Vec4(0.0f));
    // Lying flat: no edge between two vertices much longer than a square of the ground grid.
    const tl::Mesh* mesh = r->getComponent<tl::MeshFilter>()->drawnMesh();
    const tl::Vec3 size = r->bounds().extents * 2.0f;
    if (size.y > 0.05f || std::max(size.x, size.z) <= 4) continue;
    const std::vector<tl::Vec3>& v = mesh->vertices();
    const std::vector<uint32_t>& t = mesh->triangles();
    float longest = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        const tl::GameObject& o = r->gameObject();
        longest = std::max(longest, glm::distance(o.transformPoint(v[t[i + e]]), o.transformPoint(v[t[i + (e + 1) % 3]])));
      }
    EXPECT_LT(longest, 5.0f) << size.x << " x " << size.z;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CurvedTown, testing::Range(1, 11));

TEST(HarbourWater, WavesBelowTheQuayAndCoversItsEdgeAllTheTime) {
  Level l(6);
  tl::GameObject& water = l.at("Town/Harbour/Water");
  auto* wave = water.getComponent<effects::MeshWave>();
  ASSERT_NE(wave, nullptr);
  const tl::Mesh& mesh = water.getComponent<tl::MeshFilter>()->mesh();
  constexpr float kQuay = 95;
  float highest = -1e9f, lowest = 1e9f, southmost = -1e9f;
  std::vector<tl::Vec3> before = mesh.vertices();
  float moved = 0;
  for (int frame = 0; frame < 240; ++frame) {
    l.engine.step(army_test::kFrame);
    float south = 1e9f;
    for (const tl::Vec3& v : mesh.vertices()) {
      const tl::Vec3 w = water.transformPoint(v);
      highest = std::max(highest, w.y);
      lowest = std::min(lowest, w.y);
      south = std::min(south, w.z);
    }
    southmost = std::max(southmost, south);
    for (size_t i = 0; i < before.size(); ++i) moved = std::max(moved, glm::distance(before[i], mesh.vertices()[i]));
    before = mesh.vertices();
  }
  EXPECT_LT(highest, 0.0f) << "the crests stay below the quay's top";
  EXPECT_GT(highest - lowest, 0.2f) << "it waves";
  EXPECT_GT(moved, 0.001f) << "from frame to frame";
  EXPECT_LT(southmost, kQuay) << "the wind never pulls the water off the quay's edge";
}

TEST(MarkerArrows, TheAttackZoneAndFlagArrowsBobTwoUnitsAlongWorldZ) {
  Level l(1);
  for (const char* path : {"HomeArea/AttackZone/Arrow", "FlagPole/Marker"}) {
    SCOPED_TRACE(path);
    tl::GameObject& arrow = l.at(path);
    ASSERT_NE(arrow.getComponent<effects::ArrowRotator>(), nullptr);
    arrow.setActive(true);  // the flag's marker waits for the flag to open
    l.engine.step(army_test::kFrame);
    const tl::Vec3 start = arrow.position();
    float lowest = start.z, highest = start.z;
    for (int frame = 0; frame < 120; ++frame) {
      l.engine.step(army_test::kFrame);
      lowest = std::min(lowest, arrow.position().z);
      highest = std::max(highest, arrow.position().z);
      EXPECT_NEAR(arrow.position().x, start.x, 1e-3f);
      EXPECT_NEAR(arrow.position().y, start.y, 1e-3f);
    }
    EXPECT_NEAR(highest - lowest, effects::ArrowRotator::kDistance, 0.05f) << "a full swing in two seconds";
  }
}

TEST(MainCamera, KeepsTheScenesDepthFromItsStart) {
  Level l(2);
  tl::Camera* camera = tl::Camera::main(*l.scene);
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->getComponent<effects::DepthTextureEnabler>(), nullptr);
  EXPECT_TRUE(camera->depthTexture);
}

}  // namespace
