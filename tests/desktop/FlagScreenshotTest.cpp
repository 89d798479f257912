// Level 1's end in the window (the flag is up about 2 s after the leader reaches it, and the
// screen follows 1.5 s later): the player's flag at the top of the pole once the outpost has
// fallen and the leader stood at the pole, then the level-complete screen.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "desktop/DesktopApp.h"
#include "game/GameRegistration.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect.h"
#include "player/EnemyHealth.h"
#include "territory/FlagConquer.h"
#include "ui/UIManager.h"

using namespace testing_support;

namespace {

bool bluish(const Rgb& c) { return c.b > 90 && c.b > c.r * 3 / 2 && c.b > c.g; }

// Level 1 with the outpost's guards down in the first frame and the leader sent to the pole as
// soon as the flag opens; `watch` runs after every frame.
desktop::DesktopOptions level1End(const TempDir& dir, const std::string& file, int frames,
                                  std::function<void(tl::Scene&)> watch) {
  desktop::DesktopOptions options = screenshotRun((dir / file).string(), 360, 480, frames);
  options.dataDir = dir.path().string();
  options.setUp = [watch](tl::Engine& engine) {
    game::setUpEngine(engine, TURFLINE_CONTENT_DIR);
    engine.loadScene(1);
    auto fought = std::make_shared<bool>(false), sent = std::make_shared<bool>(false);
    engine.setRenderCallback([&engine, fought, sent, watch] {
      tl::Scene& s = engine.scene();
      if (!*fought) {
        *fought = true;
        if (tl::GameObject* guards = s.findObject("Enemies/GuardPost_B1/Guards"))
          for (tl::GameObject* g : std::vector<tl::GameObject*>(guards->children()))
            g->getComponent<player::EnemyHealth>()->TakeDamage(1000);
      }
      tl::GameObject* pole = s.findObject("FlagPole");
      auto* flag = pole ? pole->getComponent<territory::FlagConquer>() : nullptr;
      if (flag && flag->isActivated && !*sent) {
        *sent = true;
        if (tl::GameObject* leader = s.findObject("Leader")) leader->setPosition(pole->position() + tl::Vec3(0.5f, 0, -0.8f));
      }
      watch(s);
    });
  };
  return options;
}

TEST(FlagWindow, ThePlayersFlagFliesAtTheTopOfThePoleInBlue) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir;
  tl::Vec3 clothOnScreen{-1};
  bool complete = false;
  auto options = level1End(dir, "flag.png", 170, [&](tl::Scene& s) {
    const tl::Camera* cam = tl::Camera::main(s);
    const tl::GameObject* cloth = s.findObject("FlagPole/Cloth");
    if (cam && cloth) clothOnScreen = cam->worldToScreenPoint(cloth->position());
    complete = game::UIManager::currentState == game::UIManager::GameState::LevelComplete;
  });
  ASSERT_EQ(desktop::runDesktop(options), 0);
  EXPECT_TRUE(complete) << "the flag reached the top";
  Picture shot = loadPng(options.screenshot);
  ASSERT_GT(shot.width, 0);
  ASSERT_GT(clothOnScreen.z, 0);
  ASSERT_TRUE(clothOnScreen.x >= 0 && clothOnScreen.x < shot.width && clothOnScreen.y >= 0 && clothOnScreen.y < shot.height)
      << clothOnScreen.x << ", " << clothOnScreen.y;
  const Rgb cloth = shot.atScreen(clothOnScreen);
  EXPECT_TRUE(bluish(cloth)) << "the cloth in the player's blue, not " << cloth.r << " " << cloth.g << " " << cloth.b;
  game::UIManager::resetStatics();
}

TEST(FlagWindow, TheLevelCompleteScreenShowsItsNextButton) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir;
  tl::Vec3 nextOnScreen{-1}, besideNext{-1};
  auto options = level1End(dir, "complete.png", 480, [&](tl::Scene& s) {
    const tl::GameObject* next = s.findObject("UI/LevelComplete/Panel/NextButton");
    if (!next || !next->activeInHierarchy()) return;
    const tl::Rect* rect = next->getComponent<tl::Rect>();
    nextOnScreen = rect->screenPosition();
    const auto corners = rect->screenCorners();
    besideNext = tl::Vec3((corners[0] + corners[1]) * 0.5f - tl::Vec2(8, 0), 0);
  });
  ASSERT_EQ(desktop::runDesktop(options), 0);
  Picture shot = loadPng(options.screenshot);
  ASSERT_GT(shot.width, 0);
  ASSERT_GE(nextOnScreen.x, 0) << "the level-complete screen came up";
  EXPECT_TRUE(bluish(shot.atScreen(nextOnScreen))) << "the NEXT button";
  EXPECT_LT(shot.atScreen(besideNext).brightness(), 200) << "on the dark panel";
  game::UIManager::resetStatics();
}

}  // namespace
