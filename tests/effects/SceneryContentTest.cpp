// The scenery of the shipped levels: the docks' water waves below the quay, and the marker arrows
// bob.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "army/UpgradeLevelFixture.h"
#include "effects/ArrowRotator.h"
#include "effects/MeshWave.h"
#include "platform/render/MeshRenderer.h"

namespace {

using army_test::Level;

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

}  // namespace
