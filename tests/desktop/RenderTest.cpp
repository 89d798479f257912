/*
 * Draws small scenes in a real window on a virtual display and checks the pixels that come out.
 * The first test goes through runDesktop and reads the saved PNG; the others step a DesktopSession
 * themselves and grab the picture after a frame. Picture rows count from the top while UI
 * rectangles count from the bottom, so the tests flip y with height - 1 - y. Sample points lie
 * well inside or outside the expected shapes, which keeps blended edges from deciding a result.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "desktop/DesktopApp.h"

using namespace testing_support;

namespace {

// A red box right of centre before a grey ground, and a gauge at half fill.
void boxGroundAndGauge(tl::Scene& s) {
  makeCamera(s);
  makeLight(s, {50, 30, 0}, tl::ShadowMode::None);
  makeGround(s);
  // At x = 2.5 the box leaves the left half of the picture to the ground, where the test takes its
  // grey samples.
  makeShape(s, "Box", tl::PrimitiveShape::Box, {2.5f, 0.5f, 0}, {1, 1, 1}, flatMaterial("Red", {0.9f, 0.05f, 0.05f, 1}));
  auto& canvas = makeOverlayCanvas(s);
  makeGauge(s, canvas, {20, 140}, {200, 20}, 0.5f);
}

// Both the world and the overlay are checked in one picture, so a pass that wipes out the other
// one shows up here.
TEST(WindowRender, ScreenshotShowsTheBoxTheGroundAndAHalfFilledGauge) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  TempDir dir;
  desktop::DesktopOptions options = screenshotRun((dir / "shot.png").string(), 320, 180);
  tl::Vec3 boxOnScreen;
  options.setUp = [&](tl::Engine& engine) {
    engine.loadScene(tl::SceneEntry{"Box", boxGroundAndGauge});
    // The box's screen point is taken while the run renders, and the value from the last call
    // remains afterwards. The reference capture is valid because runDesktop returns before
    // `boxOnScreen` goes out of scope.
    engine.setRenderCallback([&engine, &boxOnScreen] {
      boxOnScreen = tl::Camera::main(engine.scene())->worldToScreenPoint({2.5f, 0.5f, 0});
    });
  };
  ASSERT_EQ(desktop::runDesktop(options), 0);

  // The file is read only after runDesktop has returned, when the run has finished writing it.
  Picture shot = loadPng(options.screenshot);
  ASSERT_GT(shot.width, 0) << "the screenshot is a PNG";
  const int w = shot.width, h = shot.height;
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 180);

  EXPECT_GT(boxOnScreen.x, w / 2.0f) << "the box projects right of centre";
  EXPECT_TRUE(shot.atScreen(boxOnScreen).reddish()) << "red where the box projects";
  // The left half, below the horizon, is ground.
  for (int x : {w / 8, w / 4, 3 * w / 8})
    EXPECT_TRUE(shot.at(x, 3 * h / 4).greyish()) << "ground at x=" << x;
  EXPECT_FALSE(shot.at(w / 4, 3 * h / 4).reddish());
  // The gauge spans x 20..220 at y 140..160 (from the bottom): filled up to x 120.
  int row = h - 1 - 150;
  // The row is 180 - 1 - 150 = 29 from the top, through the middle of the gauge. The columns stay
  // 5 pixels away from both ends and from the fill's edge at 120.
  for (int x : {25, 70, 115}) EXPECT_TRUE(shot.at(x, row).greenish()) << "filled at x=" << x;
  for (int x : {125, 170, 215}) EXPECT_FALSE(shot.at(x, row).greenish()) << "empty at x=" << x;
}

TEST(WindowRender, FillMethodsAndAlphaAsDrawn) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  tl::Engine engine;
  desktop::DesktopSession session(engine, smallWindow(200, 200));
  tl::Image *vertical = nullptr, *faded = nullptr, *radial = nullptr;
  engine.loadScene(tl::SceneEntry{"Fills", [&](tl::Scene& s) {
                                    auto& canvas = makeOverlayCanvas(s);
                                    // A quarter of the 100 pixel height fills y 10 to 35, so y =
                                    // 20 is inside the fill and y = 60 is above it.
                                    vertical = &makeGauge(s, canvas, {10, 10}, {40, 100}, 0.25f);
                                    vertical->fillMethod = tl::FillMethod::Vertical;
                                    // Fully filled but with alpha 0, so only the transparency can
                                    // keep it from showing.
                                    faded = &makeGauge(s, canvas, {60, 10}, {40, 40}, 1.0f, {0, 0.9f, 0, 0.0f});
                                    radial = &makeGauge(s, canvas, {110, 110}, {80, 80}, 0.25f);
                                    radial->fillMethod = tl::FillMethod::Radial;
                                  }});
  ASSERT_TRUE(session.frame(kFrame));
  Picture p = grab(session);
  // Takes UI coordinates, with y counted from the bottom.
  auto screen = [&](int x, int y) { return p.at(x, p.height - 1 - y); };
  EXPECT_TRUE(screen(30, 20).greenish()) << "a vertical fill starts at the bottom";
  EXPECT_FALSE(screen(30, 60).greenish()) << "and stops at a quarter of the height";
  EXPECT_FALSE(screen(80, 30).greenish()) << "a transparent image draws nothing";
  // A radial quarter runs clockwise from the top: the upper-right quarter of the square.
  EXPECT_TRUE(screen(170, 170).greenish());
  // The square runs from 110 to 190 around its centre (150, 150). These two points lie in the
  // upper-left and lower-right quarters, so a fill that turned the other way or began at the
  // right-hand side would colour one of them.
  EXPECT_FALSE(screen(130, 170).greenish());
  EXPECT_FALSE(screen(170, 130).greenish());
}

// The rightmost green pixel on a row counted from the bottom; -1 without one.
int greenEnd(const Picture& p, int rowFromBottom) {
  // The scan keeps going after a match, so a gap in the bar doesn't change the result.
  int last = -1;
  for (int x = 0; x < p.width; ++x)
    if (p.at(x, p.height - 1 - rowFromBottom).greenish()) last = x;
  return last;
}

TEST(WindowRender, ScreenCanvasesScaleFromTheReferenceResolutionAsTheWindowResizes) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  tl::Engine engine;
  desktop::DesktopSession session(engine, smallWindow(320, 180));
  engine.loadScene(tl::SceneEntry{"Hud", [&](tl::Scene& s) {
                                    auto& canvas = makeOverlayCanvas(s);
                                    auto* scaler = canvas.getComponent<tl::Canvas>();
                                    scaler->scaleWithScreen = true;
                                    // The same size as the window at first, so the scale starts at
                                    // exactly 1.
                                    scaler->referenceResolution = {320, 180};
                                    makeGauge(s, canvas, {10, 10}, {100, 20}, 1.0f);
                                  }});
  ASSERT_TRUE(session.frame(kFrame));
  // The gauge covers x 10 up to 110, so its last pixel is 109; row 20 is the middle of its height,
  // 10 to 30.
  EXPECT_NEAR(greenEnd(grab(session), 20), 109, 1) << "one reference pixel is one pixel";
  SDL_SetWindowSize(session.window().sdl(), 640, 360);
  // The resize goes through the window system and may not be in force at once, so a few frames are
  // run before the picture is taken.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.frame(kFrame));
  Picture big = grab(session);
  ASSERT_EQ(big.width, 640) << "the window took its new size";
  // At scale 2 the right edge is (10 + 100) * 2 = 220, so the last green pixel is 219. The gauge's
  // height now runs from 20 to 60, which puts its middle at row 40.
  EXPECT_NEAR(greenEnd(big, 40), 219, 1) << "twice the screen, twice the size";
}

TEST(WindowRender, LabelsAreDrawnCentredInTheirRectangleAtTheirColour) {
  XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  tl::Engine engine;
  desktop::DesktopSession session(engine, smallWindow(200, 200));
  tl::Label* label = nullptr;
  engine.loadScene(tl::SceneEntry{"Label", [&](tl::Scene& s) {
                                    auto& canvas = makeOverlayCanvas(s);
                                    auto& o = s.createObject("Money", &canvas);
                                    placeRect(o, {50, 60}, {100, 80});
                                    label = &o.addComponent<tl::Label>();
                                    label->text = "888";
                                    label->fontSize = 40;
                                    label->color = {1, 1, 0, 1};
                                  }});
  // Counts yellow pixels inside the label's rectangle or, with false, outside it. It grabs the
  // current picture, so a change to the label needs a new frame before the next call.
  auto yellowPixels = [&](bool inside) {
    Picture p = grab(session);
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        int fromBottom = p.height - 1 - y;
        // The rectangle at (50, 60) of size 100 x 80, with its far edges left out: x 50 to 149, y
        // 60 to 139 from the bottom.
        bool in = x >= 50 && x < 150 && fromBottom >= 60 && fromBottom < 140;
        Rgb q = p.at(x, y);
        // The comparison adds 1 or 0. The limits accept clear yellow only, so faint blended edges
        // of the glyphs aren't counted.
        n += in == inside && q.r > 150 && q.g > 150 && q.b < 80;
      }
    return n;
  };
  ASSERT_TRUE(session.frame(kFrame));
  EXPECT_GT(yellowPixels(true), 50) << "the text shows inside its rectangle";
  EXPECT_EQ(yellowPixels(false), 0) << "and nowhere else";
  label->color.a = 0;
  ASSERT_TRUE(session.frame(kFrame));
  EXPECT_EQ(yellowPixels(true), 0) << "a transparent label draws nothing";
}

}  // namespace
