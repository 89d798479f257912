/*
 * Checks three camera components frame by frame: one that follows a target, one turned by a
 * joystick and one panned by dragging. The follow and rotator tests build their few objects in
 * code, while the pan test writes a small scene file and loads it through the game's own setup.
 * Each test changes an input or a position, steps the engine, and then compares the camera with a
 * value worked out from a rate and the frame time, so a reading means nothing until the step after
 * the change has run.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "TestSupport.h"
#include "game/GameRegistration.h"
#include "platform/data/Content.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/BasicCameraController.h"
#include "player/CameraFollowing.h"
#include "player/CameraRotator.h"

namespace player_test {
namespace {

using testing_support::kFrame;
using testing_support::loadAndStep;
using tl::Vec3;

// The smallest scene the follow camera needs. The pointers belong to the scene, so a rig must not
// be used after its engine has gone. The scope is a child of the camera and starts inactive, which
// gives the slower follow rate until a test switches it on.
struct FollowRig {
  tl::GameObject *camera = nullptr, *scope = nullptr, *target = nullptr;
  player::CameraFollowing* follow = nullptr;
  void build(tl::Scene& s, bool withTarget = true) {
    camera = &s.createObject("MainCamera");
    scope = &s.createObject("ScopeGlass", camera);
    scope->setActive(false);
    target = &s.createObject("Leader");
    follow = &camera->addComponent<player::CameraFollowing>();
    follow->offset = {0, 25, -15};
    // Without this the component has an offset but nobody to follow, the case the second test is
    // about.
    if (withTarget) follow->currentTarget = target;
  }
};

TEST(CameraFollowing, ClosesInOnAJumpedTargetAtRate6OrRate15ThroughTheScope) {
  for (bool scoped : {false, true}) {
    SCOPED_TRACE(scoped ? "scope" : "no scope");
    tl::Engine engine;
    FollowRig rig;
    loadAndStep(engine, [&](tl::Scene& s) { rig.build(s); });
    // A tolerance of 0 asks for exactly 6, not merely something close.
    EXPECT_NEAR(rig.follow->smoothSpeed, 6.0f, 0) << "the rate after the first frame";
    rig.scope->setActive(scoped);
    engine.step(kFrame);  // the rate follows the scope from the next frame
    rig.target->setPosition({100, 0, 40});
    const Vec3 goal = Vec3(100, 0, 40) + rig.follow->offset;
    // Measured after the jump but before the step, so the two distances differ by one frame of
    // smoothing alone.
    const float before = glm::length(goal - rig.camera->position());
    engine.step(kFrame);
    const float after = glm::length(goal - rig.camera->position());
    const float rate = scoped ? 15.0f : 6.0f;
    // Each frame removes rate * frame time of the distance left: at 60 frames a second 0.9 of it
    // remains without the scope (1 - 6/60) and 0.75 with it (1 - 15/60).
    EXPECT_NEAR(after / before, 1.0f - rate * kFrame, 1e-4f);
  }
}

TEST(CameraFollowing, WithoutATargetTheCameraStays) {
  tl::Engine engine;
  FollowRig rig;
  loadAndStep(engine, [&](tl::Scene& s) {
    rig.build(s, false);
    rig.camera->setPosition({1, 2, 3});
  });
  engine.run(30);
  // Exact equality on purpose: even a tiny drift over the 30 frames fails.
  EXPECT_EQ(rig.camera->position(), Vec3(1, 2, 3));
}

TEST(CameraFollowing, SettlesAtTheOffsetAimingAboveAndBeyondTheTarget) {
  tl::Engine engine;
  FollowRig rig;
  loadAndStep(engine, [&](tl::Scene& s) {
    rig.build(s);
    rig.target->setPosition({4, 0, 6});
  });
  // Taken before the step, whereas the aim below uses the camera's position after it: the expected
  // turn is towards the target as seen from where the camera has just moved.
  Vec3 previous = rig.camera->forward();
  engine.step(kFrame);
  const Vec3 aim = glm::normalize(Vec3(4, 0, 6) + player::CameraFollowing::kAimAbove - rig.camera->position());
  const float turned = tl::math::angleBetween(previous, rig.camera->forward());
  const float remaining = tl::math::angleBetween(previous, aim);
  // Both angles start from the same old direction, so their ratio is the share of the turn made in
  // one frame, about 0.042 at 60 frames a second.
  EXPECT_NEAR(turned / remaining, 2.5f * kFrame, 2e-3f) << "the rotation blends at 2.5 a second";
  engine.run(600);
  // Target (4, 0, 6) plus offset (0, 25, -15). Ten seconds at 0.9 of the distance a frame leaves
  // practically nothing.
  EXPECT_NEAR(glm::length(rig.camera->position() - Vec3(4, 25, -9)), 0.0f, 1e-3f);
  const Vec3 settled = glm::normalize(Vec3(4, 0, 6) + player::CameraFollowing::kAimAbove - rig.camera->position());
  EXPECT_GT(glm::dot(rig.camera->forward(), settled), 0.9999f);
}

TEST(CameraRotator, TurnsAtHalfRateLeftwardsAndClampsWhatItShows) {
  tl::Engine engine;
  tl::GameObject* camera = nullptr;
  player::CameraRotator* rotator = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    s.createObject("Joystick").addComponent<tl::Joystick>();
    camera = &s.createObject("MainCamera");
    rotator = &camera->addComponent<player::CameraRotator>();
    // Degrees a second at full rate, so the half rate is 45.
    rotator->mouseSensitivity = 90;
  });
  engine.step(kFrame);  // finds the joystick one frame after it starts
  // Holds the stick for a whole number of frames, then lets go for one more, which must add no
  // turn or the sums below would be off. Adding 0.5 rounds the count, so a third of a second is 20
  // frames and cannot be cut to 19.
  auto hold = [&](tl::Vec2 axes, float seconds) {
    tl::Input::of(engine).setStick(axes);
    engine.run(static_cast<int>(seconds * 60 + 0.5f));
    tl::Input::of(engine).setStick(std::nullopt);
    engine.step(kFrame);
  };
  // The turns add up from one hold to the next: 45 * 2 s gives -90, then 90 * 1 s to the right
  // brings it back to 0.
  hold({-1, 0}, 2);
  EXPECT_NEAR(rotator->yRotation, -90, 0.01f) << "fully left for 2 s at half rate";
  hold({1, 0}, 1);
  EXPECT_NEAR(rotator->yRotation, 0, 0.01f) << "fully right for 1 s at full rate";
  hold({0, 0.2f}, 1);
  // The turn also scales with the deflection: 0.2 * 45 * 1 s = 9 degrees.
  EXPECT_NEAR(rotator->xRotation, -9, 0.01f) << "a small upward deflection turns at half rate";

  rotator->xRotation = 100;  // pushed past the limit
  engine.step(kFrame);
  // The limit applies to what the camera shows; the stored angle stays at 100, which is why 30
  // degrees back gives 70 and the view does not move yet.
  EXPECT_NEAR(tl::math::signedDegrees(camera->localEuler().x), 60, 0.01f);
  hold({0, 1}, 1.0f / 3);  // back by 30 degrees
  EXPECT_NEAR(rotator->xRotation, 70, 0.01f);
  EXPECT_NEAR(tl::math::signedDegrees(camera->localEuler().x), 60, 0.01f) << "still beyond the limit";
  hold({-1, 0}, 6);
  // Six seconds left take the stored angle from 0 to -270. Unclamped, that would read as +90 here,
  // so the sign tells the two apart.
  EXPECT_NEAR(tl::math::signedDegrees(camera->localEuler().y), -90, 0.01f);
}

TEST(BasicCameraController, PansAcrossTheGroundAgainstTheDragAtAConstantSpeed) {
  // A camera looking forward and down, as level data places it.
  testing_support::TempDir dir;
  dir.write("build.json", R"({"scenes": ["scenes/Pan.json"]})");
  std::filesystem::create_directories(dir / "scenes");
  dir.write("scenes/Pan.json", R"({"name": "Pan", "objects": [{"name": "MainCamera",
    "transform": {"position": [0, 10, 0], "rotation": [45, 0, 0]},
    "components": [{"type": "BasicCameraController", "fields": {"Speed": 3}}]}]})");
  tl::data::resetLibraries();
  tl::Engine engine;
  game::setUpEngine(engine, dir.path().string());
  engine.loadScene(0);
  engine.step(kFrame);
  tl::GameObject* camera = engine.scene().findObject("MainCamera");
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->getComponent<player::BasicCameraController>()->Speed, 3.0f);
  tl::Input& input = tl::Input::of(engine);
  // The shape of the screen the level is made for (1:2), large enough that the fastest drag stays
  // on it: positions off the screen are taken at its edge.
  input.setScreenSize({16000, 32000});
  struct Drag {
    const char* name;
    tl::Vec2 perFrame;  // pixels
    Vec3 direction;     // of the camera's motion
  };
  // The camera moves opposite to the drag. In the last row 30 of 16000 across and 60 of 32000 down
  // are equal shares of the screen, and the camera's up axis, pitched by 45 degrees, keeps 0.7071
  // of its length along the ground, hence 1 to 0.7071.
  const Drag drags[] = {
      {"right, slowly", {5, 0}, {-1, 0, 0}},
      {"right, fast", {200, 0}, {-1, 0, 0}},
      {"up the screen", {0, 40}, {0, 0, -1}},
      {"down and left", {-30, -60}, glm::normalize(Vec3(1, 0, 0.70710678f))},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.name);
    // From the middle, 30 frames of the fastest drag end at x = 14000, still inside the 16000 wide
    // screen.
    tl::Vec2 at(8000, 16000);
    // Read anew for each drag, since the camera stays where the last one left it.
    const Vec3 start = camera->position();
    input.pointerDown(at);
    engine.step(kFrame);
    EXPECT_EQ(camera->position(), start) << "the press itself pans nothing";
    for (int i = 0; i < 30; ++i) {
      at += d.perFrame;
      input.pointerMove(at);
      engine.step(kFrame);
    }
    const Vec3 moved = camera->position() - start;
    EXPECT_NEAR(moved.y, 0, 1e-5f) << "along the ground only";
    // 1.5 units for the drag of 5 pixels a frame and for the one of 200 alike.
    EXPECT_NEAR(glm::length(moved), 3.0f * 30 * kFrame, 1e-3f) << "Speed a second, whatever the drag";
    EXPECT_GT(glm::dot(glm::normalize(moved), d.direction), 0.9999f);

    const Vec3 still = camera->position();
    engine.run(5);  // held without moving
    input.pointerUp();
    engine.step(kFrame);
    input.pointerMove(at + tl::Vec2(300, 300));  // hovering after the release
    engine.run(5);
    EXPECT_EQ(camera->position(), still);
  }
  tl::data::resetLibraries();
}

}  // namespace
}  // namespace player_test
