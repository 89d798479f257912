// Level 1 in the window: the leader and the first walker show their colours where the scene
// places them.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "desktop/DesktopApp.h"
#include "game/GameRegistration.h"
#include "platform/scene/Scene.h"
#include "player/EnemyHealth.h"

using namespace testing_support;

namespace {

// Blue must be above 90, above one and a half times the red and above the green: with a red of 80,
// blue has to exceed 120.
bool bluish(const Rgb& c) { return c.b > 90 && c.b > c.r * 3 / 2 && c.b > c.g; }
// The home's lawn: a yellowish green, lighter than the street's grey.
bool lawn(const Rgb& c) { return c.g > 90 && c.g > c.r && c.g > c.b + 30; }

// Projects the two figures to the screen while the level runs, then looks for their colours at
// those positions in the saved screenshot.
TEST(FirstSliceWindow, Level1ShowsTheLeaderAndATargetWhereTheyStand) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir;
  desktop::DesktopOptions options = screenshotRun((dir / "level1.png").string(), 360, 480);
  options.dataDir = dir.path().string();
  // Starts without a positive z, so the check for being in front of the camera fails if the
  // figures were never found.
  tl::Vec3 leaderOnScreen{-1}, targetOnScreen{-1};
  options.setUp = [&](tl::Engine& engine) {
    game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
    engine.loadScene(1);
    // Each call overwrites the positions, so those of the last call remain for comparison with the
    // screenshot. The two vectors are captured by reference and outlive the run, which ends before
    // they are read.
    engine.setRenderCallback([&engine, &leaderOnScreen, &targetOnScreen] {
      const tl::Scene& s = engine.scene();
      const tl::Camera* cam = tl::Camera::main(s);
      const tl::GameObject* leader = s.findObject("Leader/Body");
      const tl::GameObject* target = s.findObject("Enemies/Walker4/Body");
      if (!cam || !leader || !target) return;
      // The middle of each torso.
      leaderOnScreen = cam->worldToScreenPoint(leader->position() + tl::Vec3(0, 0.15f, 0));
      targetOnScreen = cam->worldToScreenPoint(target->position() + tl::Vec3(0, 0.15f, 0));
    });
  };
  ASSERT_EQ(desktop::runDesktop(options), 0);

  Picture shot = loadPng(options.screenshot);
  ASSERT_GT(shot.width, 0) << "the screenshot is a PNG";
  const int w = shot.width, h = shot.height;

  for (const tl::Vec3& p : {leaderOnScreen, targetOnScreen}) {
    ASSERT_GT(p.z, 0) << "in front of the camera";
    // Checked before sampling, so that the pixel lookups below stay inside the picture.
    ASSERT_TRUE(p.x >= 0 && p.x < w && p.y >= 0 && p.y < h) << "on screen at " << p.x << ", " << p.y;
  }
  EXPECT_TRUE(bluish(shot.atScreen(leaderOnScreen))) << "the leader's blue where it stands";
  EXPECT_TRUE(shot.atScreen(targetOnScreen).reddish()) << "the target's red where it stands";
  // Projected y grows upward, so a larger value is higher in the picture.
  EXPECT_GT(targetOnScreen.y, leaderOnScreen.y) << "the target stands further up the yard";
  // Between them is the home's lawn.
  const tl::Vec3 between = (leaderOnScreen + targetOnScreen) * 0.5f;
  EXPECT_TRUE(lawn(shot.atScreen(between)));
}

// The outpost's guards fall at once; two seconds later the base wears the player's colours and
// its income lies stacked on the payment point beside it.
TEST(FirstSliceWindow, AConqueredBaseShowsThePlayersColoursBesideItsStackOfDollars) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir;
  desktop::DesktopOptions options = screenshotRun((dir / "conquered.png").string(), 360, 480, 150);
  options.dataDir = dir.path().string();
  tl::Vec3 houseOnScreen{-1}, stackOnScreen{-1};
  // The callback runs repeatedly; this flag limits the attack and the leader's move to its first
  // call.
  bool fought = false;
  options.setUp = [&](tl::Engine& engine) {
    game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
    engine.loadScene(1);
    engine.setRenderCallback([&engine, &houseOnScreen, &stackOnScreen, &fought] {
      tl::Scene& s = engine.scene();
      if (!fought) {
        fought = true;
        // The loop walks a copy of the child list, so a guard that leaves the list as it falls
        // cannot upset the iteration.
        if (tl::GameObject* guards = s.findObject("Enemies/GuardPost_B1/Guards"))
          for (tl::GameObject* g : std::vector<tl::GameObject*>(guards->children()))
            g->getComponent<player::EnemyHealth>()->TakeDamage(1000);
        if (tl::GameObject* leader = s.findObject("Leader")) leader->setPosition({5, 0, 32});
      }
      const tl::Camera* cam = tl::Camera::main(s);
      const tl::GameObject* house = s.findObject("Bases/B1_Outpost/BuildingModels/House");
      const tl::GameObject* pay = s.findObject("Bases/B1_Outpost/PayPoint");
      if (!cam || !house || !pay) return;
      // The offset moves the sample from the house's own position to a spot on its wall: 1.5 to
      // the side, 1.5 up and 2 toward negative z.
      houseOnScreen = cam->worldToScreenPoint(house->position() + tl::Vec3(-1.5f, 1.5f, -2.0f));
      // One unit above the payment point, so that the sample meets the stack and not the ground
      // under it.
      stackOnScreen = cam->worldToScreenPoint(pay->position() + tl::Vec3(0, 1.0f, 0));
    });
  };
  ASSERT_EQ(desktop::runDesktop(options), 0);

  Picture shot = loadPng(options.screenshot);
  ASSERT_GT(shot.width, 0);
  // Both points must be in front of the camera and inside the picture before their colours mean
  // anything.
  for (const tl::Vec3& p : {houseOnScreen, stackOnScreen}) {
    ASSERT_GT(p.z, 0);
    ASSERT_TRUE(p.x >= 0 && p.x < shot.width && p.y >= 0 && p.y < shot.height) << p.x << ", " << p.y;
  }
  EXPECT_TRUE(bluish(shot.atScreen(houseOnScreen))) << "the base's wall in the player's blue";
  EXPECT_TRUE(shot.atScreen(stackOnScreen).greenish()) << "the dollars on the payment point";
}

}  // namespace
