/*
 * Draws a character with one arm in a window on a virtual display and checks by pixel colour that
 * its animation clips move the arm. The state graph and the clips are written to temporary files,
 * whose paths the scene builder hands to the animation controller. The test then draws frames,
 * sets the graph's parameter, draws more frames and samples the picture at projected world points
 * before and after.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "platform/animation/AnimationController.h"

using namespace testing_support;

namespace {

// The only transition leads from Down to Up while Raise is true; there is no way back, so the test
// can raise the arm once.
const char* kGraph = R"({
  "parameters": {"Raise": "bool"},
  "defaultState": "Down",
  "states": [{"name": "Down", "clip": "Hang", "loop": true}, {"name": "Up", "clip": "Raise", "loop": true}],
  "transitions": [{"from": "Down", "to": "Up", "when": [{"parameter": "Raise"}]}]
})";
// Each track has a single key at time 0, so a clip holds one pose, 0 or 90 degrees about z, and
// the moment of sampling hardly matters. The part name matches the "Arm" object built below.
const char* kClips = R"({"clips": {
  "Hang": {"length": 1, "tracks": [{"part": "Arm", "rotation": [[0, [0, 0, 0]]]}]},
  "Raise": {"length": 1, "tracks": [{"part": "Arm", "rotation": [[0, [0, 0, 90]]]}]}
}})";

// A character whose arm hangs from a shoulder at (0, 1.5, 0); its clip swings it out sideways.
TEST(WindowAnimation, ClipsPoseTheCharactersPartsAsDrawn) {
  // Declared first and so destroyed last: the session is gone before its display.
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir;
  std::string graphFile = dir.write("arm.graph.json", kGraph), clipsFile = dir.write("arm.clips.json", kClips);
  tl::Engine engine;
  desktop::DesktopSession session(engine, smallWindow(320, 240));
  tl::AnimationController* animator = nullptr;
  engine.loadScene(tl::SceneEntry{"Arm", [&](tl::Scene& s) {
                                    makeCamera(s, {0, 1.5f, -6}, 0);
                                    makeLight(s, {30, 20, 0}, tl::ShadowMode::None);
                                    auto& body = s.createObject("Character");
                                    auto& arm = s.createObject("Arm", &body);
                                    arm.setLocalPosition({0, 1.5f, 0});
                                    // The box is 1.2 long and its centre sits 0.6 below the
                                    // shoulder, so hanging down it covers heights 1.5 to 0.3.
                                    // Turned by 90 degrees about the shoulder, the centre moves
                                    // 0.6 sideways at height 1.5.
                                    auto& mesh = makeShape(s, "ArmMesh", tl::PrimitiveShape::Box, {0, 0, 0}, {0.2f, 1.2f, 0.2f},
                                                           flatMaterial("Sleeve", {0.9f, 0.05f, 0.05f, 1}));
                                    mesh.setParent(&arm, false);
                                    mesh.setLocalPosition({0, -0.6f, 0});
                                    animator = &body.addComponent<tl::AnimationController>();
                                    animator->graphFile = graphFile;
                                    animator->animationsFile = clipsFile;
                                  }});
  auto red = [&](tl::Vec3 world) {
    tl::Vec3 screen = tl::Camera::main(engine.scene())->worldToScreenPoint(world);
    return grab(session).atScreen(screen).reddish();
  };
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(session.frame(kFrame));
  EXPECT_TRUE(red({0, 0.9f, 0})) << "the arm hangs down";
  animator->setBool("Raise", true);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.frame(kFrame));
  ASSERT_EQ(animator->currentStateName(), "Up");
  EXPECT_FALSE(red({0, 0.9f, 0})) << "no longer below the shoulder";
  // Either side will do: the test asks for a sideways arm, not for a direction of rotation.
  EXPECT_TRUE(red({0.6f, 1.5f, 0}) || red({-0.6f, 1.5f, 0})) << "out to the side at shoulder height";
}

}  // namespace
