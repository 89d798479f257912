// The sniper range in the window: with the post opened, the leader on its pad and the mouse button
// let go, the view goes through the scope: the HUD's dark frame round the lens, the cross-hairs'
// red dot in the middle and the range beyond.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../attacks/SniperRangeFixture.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "desktop/DesktopApp.h"

using namespace testing_support;

namespace {

tl::GameObject* find(const tl::Scene& scene, const std::string& path) {
  tl::GameObject* found = nullptr;
  scene.visit([&](tl::GameObject& o) {
    if (!found && o.path() == path) found = &o;
  }, /*includeInactive=*/true);
  return found;
}

void pushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  SDL_PushEvent(&e);
}

TEST(SniperScopeWindow, AimingFromThePostShowsTheScopeOverTheRange) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir{"turfline-scope"};
  std::filesystem::create_directory(dir.path() / "content");
  attacks_test::writeRangeContent(dir.path() / "content");
  constexpr int kWidth = 360, kHeight = 640;
  desktop::DesktopOptions options = screenshotRun((dir.path() / "scope.png").string(), kWidth, kHeight, 240);
  options.dataDir = dir.path().string();
  bool aiming = false;
  options.setUp = [&](tl::Engine& engine) {
    game::setUpEngine(engine, (dir.path() / "content").string());
    engine.loadScene(3);
    int frame = 0;
    engine.setRenderCallback([&engine, &aiming, frame]() mutable {
      tl::Scene& s = engine.scene();
      ++frame;
      tl::GameObject* pad = find(s, "HomeArea/SniperSet/SniperPad");
      tl::GameObject* zone = find(s, "HomeArea/SniperSet/SniperUnlockZone/Zone");
      // What pub 0 does when it is bought in this level.
      if (frame == 2 && zone) zone->getComponent<facilities::SniperModeUnlockController>()->SetOpened(1);
      if (frame == 5 && pad) s.findWithTag("PlayerLeader")->setPosition(pad->position());
      if (frame == 10) pushButton(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2);
      if (frame == 11) pushButton(SDL_MOUSEBUTTONUP, kWidth / 2, kHeight / 2);
      if (tl::GameObject* scope = find(s, "HomeArea/SniperSet/SniperPad/Scope")) aiming = scope->activeSelf();
    });
  };
  ASSERT_EQ(desktop::runDesktop(options), 0);
  ASSERT_TRUE(aiming) << "the scope is up when the picture is taken";

  Picture shot = loadPng(options.screenshot);
  ASSERT_EQ(shot.width, kWidth);
  if (const char* keep = std::getenv("TURFLINE_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(options.screenshot, std::filesystem::path(keep) / "sniper_scope.png",
                               std::filesystem::copy_options::overwrite_existing);
  const Rgb dot = shot.at(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(dot.reddish()) << "the red dot in the middle: " << dot.r << "," << dot.g << "," << dot.b;
  for (auto [x, y] : {std::pair{4, 4}, std::pair{kWidth - 5, kHeight - 5}, std::pair{kWidth / 2, 8}})
    EXPECT_LT(shot.at(x, y).brightness(), 40) << "the scope's dark frame at " << x << ", " << y;
  // Inside the lens, off the cross-hairs: the range itself, lit.
  EXPECT_GT(shot.at(kWidth / 2 + kWidth / 5, kHeight / 2 + kWidth / 5).brightness(), 120);
}

}  // namespace
