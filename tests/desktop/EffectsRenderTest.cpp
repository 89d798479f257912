/*
 * Builds small scenes in a window and judges rendering effects by the colours found where world
 * points land on screen. The fixture owns the display, the engine and the session; a test hands
 * its scene to a loader that also draws the first frame, then changes something, draws again and
 * samples. Points go through the scene's main camera, so a scene needs one before anything is
 * sampled. Where colours cannot tell, the tests ask the renderer itself about mesh uploads and the
 * depth texture.
 */
#include <gtest/gtest.h>

#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "platform/render/Effects.h"
#include "platform/render/Quality.h"

using namespace testing_support;

namespace {

class WindowEffects : public ::testing::Test {
 protected:
  // The session is created here rather than as a plain member, because it must wait for the
  // display check. When the check skips, the test body does not run, so the null session is never
  // used.
  void SetUp() override {
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.error();
    session = std::make_unique<desktop::DesktopSession>(engine, smallWindow(320, 240));
  }
  void load(std::function<void(tl::Scene&)> build) {
    engine.loadScene(tl::SceneEntry{"Effects", std::move(build)});
    frame();
  }
  // Must return void for ASSERT_TRUE to compile. A failure is recorded and leaves this helper
  // only, not the test that called it.
  void frame() { ASSERT_TRUE(session->frame(kFrame)); }
  tl::Camera& camera() { return *tl::Camera::main(engine.scene()); }
  // Grabs the whole picture on each call; tests that need many pixels grab once and sample that.
  Rgb pixelOf(const tl::Vec3& world) {
    tl::Vec3 s = camera().worldToScreenPoint(world);
    return grab(*session).atScreen(s);
  }

  // Members are destroyed in reverse order, so the session goes before the engine and the display
  // goes last.
  XvfbDisplay xvfb;
  tl::Engine engine;
  std::unique_ptr<desktop::DesktopSession> session;
};

// A tall box lit from the left (the light travels toward +X) throws its shadow to the right.
TEST_F(WindowEffects, ALitBoxCastsAShadowWhenShadowsAreOn) {
  load([](tl::Scene& s) {
    makeCamera(s);
    makeLight(s, {50, 90, 0}, tl::ShadowMode::Soft);
    makeGround(s);
    makeShape(s, "Box", tl::PrimitiveShape::Box, {0, 1, 0}, {1, 2, 1}, flatMaterial("Box", {0.8f, 0.8f, 0.8f, 1}));
  });
  // The box is 2 high with its right side at x = 0.5. Light falling at 50 degrees stretches the
  // shadow by 2 / tan 50, about 1.7, to roughly x = 2.2, so 1.2 lies inside it and -3 is on the
  // lit side.
  const tl::Vec3 inShadow{1.2f, 0, 0}, open{-3, 0, 0};
  struct Case {
    tl::ShadowQuality quality;
    bool dark;
  };
  // The scene is loaded once and only the quality changes. Going on, off and on again shows that
  // the setting is taken up by the next frame.
  for (Case c : {Case{tl::ShadowQuality::All, true}, Case{tl::ShadowQuality::Disable, false},
                 Case{tl::ShadowQuality::HardOnly, true}}) {
    tl::Quality::of(engine).shadowQuality = c.quality;
    frame();
    Rgb shade = pixelOf(inShadow), lit = pixelOf(open);
    EXPECT_TRUE(lit.greyish());
    // Dark means under three quarters of the lit brightness; without shadows the two points may
    // differ by no more than 12.
    if (c.dark)
      EXPECT_LT(shade.brightness(), lit.brightness() * 3 / 4) << "quality " << static_cast<int>(c.quality);
    else
      EXPECT_NEAR(shade.brightness(), lit.brightness(), 12) << "quality " << static_cast<int>(c.quality);
  }
  EXPECT_EQ(desktop::effectiveShadows(tl::ShadowMode::None, tl::ShadowQuality::All), desktop::Shadows::Off)
      << "a light without shadows casts none at any quality";
  EXPECT_EQ(desktop::effectiveShadows(tl::ShadowMode::Soft, tl::ShadowQuality::HardOnly), desktop::Shadows::Hard);
}

TEST_F(WindowEffects, AWorldSpaceGaugeAppearsAboveItsObject) {
  tl::Image* gauge = nullptr;
  load([&](tl::Scene& s) {
    auto& cam = makeCamera(s);
    makeLight(s);
    makeGround(s);
    auto& box = makeShape(s, "Enemy", tl::PrimitiveShape::Box, {-2, 0.5f, 2}, {1, 1, 1},
                          flatMaterial("Enemy", {0.2f, 0.2f, 0.8f, 1}));
    auto& bar = s.createObject("Health bar", &box);
    bar.setPosition({-2, 2.0f, 2});
    bar.setRotation(cam.gameObject().rotation());  // facing the camera, as a billboard does
    bar.addComponent<tl::Canvas>().renderMode = tl::CanvasMode::WorldSpace;
    auto& barRect = bar.addComponent<tl::Rect>();
    barRect.size = {2, 0.3f};
    gauge = &makeGauge(s, bar, {0, 0}, {0, 0}, 0.5f);
    auto* fillRect = gauge->rect();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};  // stretched over the bar
  });
  frame();
  auto corners = gauge->rect()->screenCorners();
  tl::Vec3 boxOnScreen = camera().worldToScreenPoint({-2, 0.5f, 2});
  // Screen y grows upward, so the larger value is the higher one.
  EXPECT_GT(corners[0].y, boxOnScreen.y) << "the bar is above the box on screen";
  Picture p = grab(*session);
  auto at = [&](float u) {
    // Walks along the bar at half its height: corner 0 to corner 3 is its width, corner 0 to
    // corner 1 its height. With a fill of 0.5, u = 0.25 lands in the filled half and 0.75 in the
    // empty one.
    tl::Vec2 q = corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * 0.5f;
    return p.atScreen({q.x, q.y, 0});
  };
  EXPECT_TRUE(at(0.25f).greenish()) << "filled half";
  EXPECT_FALSE(at(0.75f).greenish()) << "empty half";
  EXPECT_FALSE(p.atScreen(boxOnScreen).greenish());
}

// The topmost row of ground in the centre column (rows from the top); -1 without ground.
int groundTop(const Picture& p) {
  for (int y = 0; y < p.height; ++y)
    if (p.at(p.width / 2, y).greyish()) return y;
  return -1;
}

TEST_F(WindowEffects, ACurvedWorldMaterialBendsALongGroundDown) {
  std::shared_ptr<tl::Material> curved;
  load([&](tl::Scene& s) {
    makeCamera(s, {0, 4, -5}, 10);
    makeLight(s, {60, 0, 0}, tl::ShadowMode::None);
    curved = flatMaterial("Curved ground", {0.5f, 0.5f, 0.5f, 1});
    curved->shader = "CurvedWorld";
    makeShape(s, "Road", tl::PrimitiveShape::Plane, {0, 0, 25}, {1, 1, 5}, curved);  // z from -25 to 75
  });
  // Taken before any bend is set, so the same material and shader give the flat picture to compare
  // with.
  int flatTop = groundTop(grab(*session));
  curved->setVector("_Center", {0, 0, 0, 0});
  curved->setVector("_Direction", {0, 0, 1, 0});
  curved->setFloat("_Power", 1.0f);
  curved->setFloat("_Offset", 5.0f);
  frame();
  int bentTop = groundTop(grab(*session));
  // Where the bent surface should end on screen: the highest projection of its centre line.
  float highest = -1e9f;
  for (float z = -25; z <= 75; z += 0.05f) {
    // Mirrors the expected bend: nothing up to the offset of 5, then a drop of one hundredth of
    // the squared distance beyond it. At z = 25 that is 20 * 20 * 0.01 = 4 units, at z = 75
    // already 49.
    float d = std::max(z - 5.0f, 0.0f);
    tl::Vec3 onScreen = camera().worldToScreenPoint({0, -d * d * 0.01f, z});
    // Points nearer than the near plane are not drawn and their projection would spoil the
    // maximum.
    if (onScreen.z > camera().nearClip) highest = std::max(highest, onScreen.y);
  }
  // Turns a height counted from the bottom into a row counted from the top of the 240-row window:
  // a height of 150 becomes row 89.
  int expectedTop = 240 - 1 - static_cast<int>(highest);
  ASSERT_GE(flatTop, 0);
  // Rows count downward, so a larger row means that the ground ends lower on screen.
  EXPECT_GT(bentTop, flatTop + 10) << "the far ground drops on screen";
  EXPECT_NEAR(bentTop, expectedTop, 3);
}

TEST_F(WindowEffects, AParticleBurstShowsColouredPixelsWhereItPlays) {
  tl::ParticleEffect* burst = nullptr;
  load([&](tl::Scene& s) {
    makeCamera(s);
    makeLight(s);
    makeGround(s);
    auto& o = s.createObject("Burst");
    o.setPosition({1, 1, 0});
    burst = &o.addComponent<tl::ParticleEffect>();
    // Keeps the effect silent until play() is called, which the first count of zero relies on.
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = 0.5f;
    burst->emissionRate = 300;
    burst->startSize = 0.3f;
    burst->startColor = {1, 0, 1, 1};
  });
  // Counts magenta pixels in an 81 by 81 square around the point, since single particles may be
  // anywhere near it. Magenta here is red and blue above 120 with green below 80.
  auto magentaNear = [&](const tl::Vec3& world) {
    tl::Vec3 c = camera().worldToScreenPoint(world);
    Picture p = grab(*session);
    int found = 0;
    for (int dy = -40; dy <= 40; ++dy)
      for (int dx = -40; dx <= 40; ++dx) {
        // The projected y counts from the bottom and picture rows from the top, hence the flip.
        int x = static_cast<int>(c.x) + dx, y = p.height - 1 - static_cast<int>(c.y) + dy;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        Rgb q = p.at(x, y);
        found += q.r > 120 && q.b > 120 && q.g < 80;
      }
    return found;
  };
  EXPECT_EQ(magentaNear({1, 1, 0}), 0) << "nothing before the burst plays";
  burst->play();
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_GT(magentaNear({1, 1, 0}), 20) << "the burst shows where it plays";
  EXPECT_EQ(magentaNear({-3, 1, 0}), 0) << "and not elsewhere";
  for (int i = 0; i < 150; ++i) frame();
  EXPECT_EQ(magentaNear({1, 1, 0}), 0) << "a finished burst leaves nothing";
}

TEST_F(WindowEffects, AnEditedMeshIsDrawnAsEdited) {
  tl::GameObject* box = nullptr;
  load([&](tl::Scene& s) {
    makeCamera(s);
    makeLight(s, {50, 30, 0}, tl::ShadowMode::None);
    box = &makeShape(s, "Box", tl::PrimitiveShape::Box, {0, 0.5f, 0}, {1, 1, 1}, flatMaterial("Red", {0.9f, 0.05f, 0.05f, 1}));
  });
  // The frame drawn by load may upload the new mesh; this second one, with nothing changed, must
  // upload none.
  frame();
  EXPECT_EQ(session->renderer().uploadsThisFrame(), 0) << "an unchanged mesh stays on the GPU";
  EXPECT_TRUE(pixelOf({0, 0.5f, 0}).reddish());
  EXPECT_FALSE(pixelOf({0, 2.5f, 0}).reddish());
  tl::Mesh& mesh = box->getComponent<tl::MeshFilter>()->mesh();
  // A copy: raising its vertices has no effect on the mesh until setVertices hands them back. The
  // object itself stays put, so the box can only appear at 2.5 instead of 0.5 if the new vertices
  // are drawn.
  std::vector<tl::Vec3> raised = mesh.vertices();
  for (tl::Vec3& v : raised) v.y += 2;
  mesh.setVertices(raised);
  frame();
  EXPECT_EQ(session->renderer().uploadsThisFrame(), 1);
  EXPECT_FALSE(pixelOf({0, 0.5f, 0}).reddish());
  EXPECT_TRUE(pixelOf({0, 2.5f, 0}).reddish()) << "the box is drawn where its vertices went";
}

TEST_F(WindowEffects, LineStripsAndTheDepthTextureFlag) {
  tl::Camera* cam = nullptr;
  load([&](tl::Scene& s) {
    cam = &makeCamera(s);
    makeLight(s);
    makeGround(s);
    auto& line = s.createObject("Path").addComponent<tl::LineStrip>();
    // Two segments meeting at the origin. The green samples are the midpoints of each, and the
    // third sample lies 2 units off the first segment, far outside the width of 0.4.
    line.points = {{-3, 0.05f, 0}, {0, 0.05f, 0}, {3, 0.05f, 3}};
    line.width = 0.4f;
    line.color = {0, 0.9f, 0, 1};
  });
  EXPECT_TRUE(pixelOf({-1.5f, 0.05f, 0}).greenish());
  EXPECT_TRUE(pixelOf({1.5f, 0.05f, 1.5f}).greenish());
  EXPECT_FALSE(pixelOf({-1.5f, 0, 2}).greenish());
  EXPECT_EQ(session->renderer().depthTexture(), 0u) << "no depth texture until the camera asks for one";
  // Set on the live camera without reloading; the next frame must create the texture.
  cam->depthTexture = true;
  frame();
  EXPECT_NE(session->renderer().depthTexture(), 0u);
}

}  // namespace
