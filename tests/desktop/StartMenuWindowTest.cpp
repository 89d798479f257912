// The window opens the first level with the tap-to-start menu (the game's name in gold across the
// top), and `--no-menu` leaves it out.
#include <gtest/gtest.h>

#include "RunBinary.h"
#include "TempDir.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"

namespace {

// Gold pixels in the band where the menu's title stands in a 1280 x 720 window (the portrait
// layout fitted into the window's height, centred).
int goldInTheTitleBand(const testing_support::Picture& p) {
  int gold = 0;
  for (int y = 200; y < 255; ++y)
    for (int x = 500; x < 780; ++x) {
      const testing_support::Rgb c = p.at(x, y);
      if (c.r > 210 && c.g > 160 && c.b < 120) ++gold;
    }
  return gold;
}

TEST(StartMenuWindow, TheFirstLevelInTheWindowOpensWithTheMenuUnlessAskedNotTo) {
  testing_support::XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  testing_support::TempDir dir;
  for (bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "play" : "play --no-menu");
    const std::string shot = (dir / (menu ? "menu.png" : "plain.png")).string();
    const auto r = testing_support::turfline("play --level 6 --frames 4 --screenshot " + shot + " --data-dir " +
                                             (dir / (menu ? "a" : "b")).string() + (menu ? "" : " --no-menu"));
    ASSERT_EQ(r.code, 0) << r.out;
    const testing_support::Picture picture = testing_support::loadPng(shot);
    ASSERT_EQ(picture.width, 1280);
    if (menu) EXPECT_GT(goldInTheTitleBand(picture), 1000);
    else EXPECT_LT(goldInTheTitleBand(picture), 200);
  }
}

}  // namespace
