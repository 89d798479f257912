// The scenery behaviours over time: waving meshes, the bobbing arrow, the curved-world feeders,
// the depth switch, and the machine-gun post whose obstacle is switched on when its gunner falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"
#include "effects/ArrowRotator.h"
#include "effects/DepthTextureEnabler.h"
#include "effects/MeshWave.h"
#include "effects/NavMeshObstacleEnabler.h"
#include "effects/PerlinNoise.h"
#include "effects/RoundMesh.h"
#include "game/GameRegistration.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/EnemyHealth.h"

using namespace testing_support;
using tl::Vec3;

namespace {

// Samples x from 0 to just under 20 while y swings between about -5 and 5, so negative coordinates
// are covered too.
TEST(PerlinNoise, StaysInsideZeroToOneChangesSmoothlyAndRepeats) {
  // The extremes start swapped, low at 1 and high at 0, so that in-range samples pull them apart
  // to the real spread.
  float low = 1, high = 0, biggestStep = 0;
  for (int i = 0; i < 2000; ++i) {
    const float x = i * 0.01f, y = std::sin(i * 0.003f) * 5;
    const float v = effects::perlinNoise(x, y);
    low = std::min(low, v);
    high = std::max(high, v);
    biggestStep = std::max(biggestStep, std::abs(effects::perlinNoise(x + 0.01f, y) - v));
    // Exact equality is intended: the same input must give the same bits, which rules out hidden
    // state between calls.
    EXPECT_EQ(v, effects::perlinNoise(x, y));
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_GT(high - low, 0.3f) << "it varies";
  EXPECT_LT(biggestStep, 0.05f) << "and is smooth";
}

// Scale 0.5 bounds the rise on y and noiseStrength 0.3 bounds the drift on z, while x must not
// change at all. Both are measured from the shape kept at the first frame, so offsets that piled
// up from frame to frame would break the bounds.
TEST(MeshWave, VerticesRiseWithTheSineAndDriftWithTheWindFromTheFirstFramesShape) {
  tl::Engine engine;
  effects::MeshWave* wave = nullptr;
  tl::MeshFilter* filter = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& o = s.createObject("Water");
    filter = &o.addComponent<tl::MeshFilter>();
    filter->shape = tl::PrimitiveShape::Plane;
    wave = &o.addComponent<effects::MeshWave>();
    wave->scale = 0.5f;
    wave->speed = 2;
    wave->noiseStrength = 0.3f;
  });
  const std::vector<Vec3> base = wave->BaseHeight();
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(base, tl::Mesh::primitive(tl::PrimitiveShape::Plane)->vertices()) << "the shape as it was on the first frame";
  // leastDrift starts at 1, above the largest drift allowed, so the first vertex replaces it.
  float widestRise = 0, widestDrift = 0, leastDrift = 1;
  std::vector<Vec3> previous = filter->mesh().vertices();
  int changedFrames = 0;
  for (int f = 0; f < 180; ++f) {
    engine.step(kFrame);
    const std::vector<Vec3>& v = filter->mesh().vertices();
    ASSERT_EQ(v.size(), base.size());
    ASSERT_EQ(filter->mesh().normals().size(), base.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_FLOAT_EQ(v[i].x, base[i].x);
      widestRise = std::max(widestRise, std::abs(v[i].y - base[i].y));
      widestDrift = std::max(widestDrift, v[i].z - base[i].z);
      leastDrift = std::min(leastDrift, v[i].z - base[i].z);
    }
    // Compared with the frame before, not with the base shape: a wave that froze in a displaced
    // position would still differ from the base.
    if (v != previous) ++changedFrames;
    previous = v;
  }
  EXPECT_LE(widestRise, 0.5f + 1e-4f);
  // Three seconds at speed 2 make 6 radians. Any sine reaches a crest or a trough within half a
  // turn, about 3.14, whatever phase it starts at.
  EXPECT_GT(widestRise, 0.4f) << "3 s of a sine at speed 2 reach near its height";
  EXPECT_GE(leastDrift, 0.0f) << "the wind pushes one way only";
  EXPECT_LE(widestDrift, 0.3f + 1e-4f);
  EXPECT_EQ(changedFrames, 180) << "it moves every frame";
}

// With no shape there are no vertices to displace. The wave must get through its first frame and
// the ten after it without adding any.
TEST(MeshWave, AMeshWithoutVerticesStaysEmptyAndSilent) {
  tl::Engine engine;
  tl::MeshFilter* filter = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& o = s.createObject("Nothing");
    filter = &o.addComponent<tl::MeshFilter>();
    filter->shape = tl::PrimitiveShape::None;
    o.addComponent<effects::MeshWave>();
  });
  engine.run(10);
  EXPECT_TRUE(filter->mesh().vertices().empty());
}

// The arrow starts at z = 5, reaches 3 after 0.75 s and is back at 5 after 1.5 s. The three-second
// loop therefore covers two full swings and sees both ends.
TEST(ArrowRotator, BobsTwoUnitsDownWorldZAndBackEveryOneAndAHalfSeconds) {
  tl::Engine engine;
  tl::GameObject* arrow = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    arrow = &s.createObject("Arrow");
    arrow->setPosition(Vec3(3, 4, 5));
    arrow->addComponent<effects::ArrowRotator>();
  });
  // Both start far outside the track from 3 to 5, so the first frame replaces them.
  float low = 100, high = -100;
  for (int f = 0; f < static_cast<int>(3.0f / kFrame); ++f) {
    engine.step(kFrame);
    low = std::min(low, arrow->position().z);
    high = std::max(high, arrow->position().z);
    EXPECT_FLOAT_EQ(arrow->position().x, 3);
    EXPECT_FLOAT_EQ(arrow->position().y, 4);
  }
  EXPECT_NEAR(low, 3, 0.02f);
  EXPECT_NEAR(high, 5, 0.02f);
  // One frame fewer, because loadAndStep has already spent one. Two swings of 1.5 s plus 0.75 s
  // put the arrow at its far end.
  engine.run(static_cast<int>(0.75f / kFrame) - 1);  // 3.75 s from the start: down again
  EXPECT_NEAR(arrow->position().z, 3, 0.1f);
}

// Each feeder gets its own material, so a value written by one cannot hide that the other wrote
// nothing. The test keeps shared pointers to the same materials and reads back what the feeders
// wrote.
TEST(RoundMesh, BothFeedersWriteTheBendIntoTheSharedMaterialEveryFrame) {
  tl::Engine engine;
  tl::GameObject* centre = nullptr;
  auto material = std::make_shared<tl::Material>();
  auto materialV2 = std::make_shared<tl::Material>();
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& parent = s.createObject("World");
    // The shifted parent makes local and world positions differ: the centre is at (1, 2, 3)
    // locally but at (101, 2, 3) in the world, so the check shows which one is fed.
    parent.setPosition(Vec3(100, 0, 0));
    centre = &s.createObject("Centre", &parent);
    centre->setLocalPosition(Vec3(1, 2, 3));
    auto& o = s.createObject("Bend");
    auto& v1 = o.addComponent<effects::RoundMesh>();
    v1.Center = centre;
    v1.Material.material = material;
    v1.Power = 0.4f;
    v1.Direction = Vec3(0, 0, 1);
    auto& v2 = o.addComponent<effects::RoundMeshV2>();
    v2.Center = centre;
    v2.Material.material = materialV2;
    v2.Power = 0.7f;
    v2.Offset = 12;
  });
  EXPECT_EQ(material->getVector("_Center"), tl::Vec4(1, 2, 3, 0)) << "the local position";
  EXPECT_EQ(material->getVector("_Direction"), tl::Vec4(0, 0, 1, 0));
  EXPECT_FLOAT_EQ(material->getFloat("_Power"), 0.4f);
  EXPECT_EQ(materialV2->getVector("_Center"), tl::Vec4(1, 2, 3, 0));
  EXPECT_FLOAT_EQ(materialV2->getFloat("_Power"), 0.7f);
  EXPECT_FLOAT_EQ(materialV2->getFloat("_Offset"), 12);
  // Only the centre moves here; the feeders are not touched, so the new value must come from their
  // own work in the next frame.
  centre->setLocalPosition(Vec3(-4, 0, 9));
  engine.step(kFrame);
  EXPECT_EQ(material->getVector("_Center"), tl::Vec4(-4, 0, 9, 0)) << "followed the next frame";
  EXPECT_EQ(materialV2->getVector("_Center"), tl::Vec4(-4, 0, 9, 0));
}

// The enabler is given no reference, so it has to find the camera on its own object. Loading alone
// must set the flag, with no further frames run.
TEST(DepthTextureEnabler, SwitchesItsCameraToKeepDepth) {
  tl::Engine engine;
  tl::Camera* camera = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& o = s.createObject("Camera");
    camera = &o.addComponent<tl::Camera>();
    o.addComponent<effects::DepthTextureEnabler>();
  });
  EXPECT_TRUE(camera->depthTexture);
}

// A machine-gun post 10 wide across the way of a walker from z = -10 to z = +10.
struct GunPost {
  // Owns the scene that the pointers below lead into, so they are valid only while this post
  // exists and their objects have not been destroyed.
  tl::Engine engine;
  tl::NavAgent* walker = nullptr;
  tl::NavObstacle* obstacle = nullptr;
  effects::NavMeshObstacleEnabler* enabler = nullptr;
  tl::GameObject* gunner = nullptr;
  player::EnemyHealth* health = nullptr;

  GunPost() {
    loadAndStep(engine, [&](tl::Scene& s) {
      s.createObject("Ground").addComponent<tl::NavSurface>().size = Vec3(40, 0, 40);
      gunner = &s.createObject("Gunner");
      health = &gunner->addComponent<player::EnemyHealth>();
      auto& post = s.createObject("Post");
      obstacle = &post.addComponent<tl::NavObstacle>();
      obstacle->size = Vec3(10, 2, 1);
      // Starts switched off, so that an enabled obstacle later can only be the enabler's doing.
      obstacle->setEnabled(false);
      enabler = &post.addComponent<effects::NavMeshObstacleEnabler>();
      enabler->pulemetMan = gunner;
      auto& w = s.createObject("Walker");
      w.setPosition(Vec3(0, 0, -10));
      walker = &w.addComponent<tl::NavAgent>();
    });
  }
  // The corners include both ends of the path, so exactly two mean an unbroken line, and a detour
  // adds at least one. The path is only calculated and the walker stays put, so the question can
  // be repeated from the same start. The path must be complete either way: a way that is blocked
  // does not count as a detour.
  bool straightWay() {
    tl::NavPath path;
    EXPECT_TRUE(walker->calculatePath(Vec3(0, 0, 10), path));
    EXPECT_EQ(path.status, tl::NavPathStatus::complete);
    return path.corners.size() == 2;
  }
};

// The obstacle reaches 5 units to either side of x = 0, squarely across the walker's line, so the
// same query changes from two corners to more once it is switched on.
TEST(NavMeshObstacleEnabler, WhileTheGunnerStandsWalkersGoStraightThroughOnceHeFallsTheyGoAround) {
  GunPost p;
  p.engine.run(static_cast<int>(3 / kFrame));
  EXPECT_FALSE(p.obstacle->enabled()) << "a gunner never killed never switches it on";
  EXPECT_TRUE(p.straightWay());

  p.health->setIsKilled(true);
  // Two frames are allowed between the kill and the checks, so the test does not pin down which of
  // them switches the obstacle on.
  p.engine.step(kFrame);
  p.engine.step(kFrame);
  EXPECT_TRUE(p.obstacle->enabled());
  EXPECT_FALSE(p.enabler->enabled()) << "its work is done";
  EXPECT_FALSE(p.straightWay()) << "the path now bends around the post";
}

// Destroying the gunner counts as his fall, although his killed flag was never set. The gunner and
// health pointers must not be used after the destroy call.
TEST(NavMeshObstacleEnabler, AGunnerRemovedFromTheLevelLeavesThePostStanding) {
  GunPost p;
  p.engine.scene().destroy(*p.gunner);
  p.engine.run(3);
  EXPECT_TRUE(p.obstacle->enabled());
  EXPECT_FALSE(p.straightWay());
}

}  // namespace
