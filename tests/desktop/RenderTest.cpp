#include <gtest/gtest.h>

#include "XvfbDisplay.h"
#include "desktop/GlRenderer.h"
#include "desktop/GlWindow.h"

using namespace desktop;

namespace {

MeshData unitBox() {
  MeshData m;
  for (int i = 0; i < 8; ++i) m.positions.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  m.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return m;
}

TEST(WindowRender, ABoxAtPlusXAppearsRightOfCentreInRed) {
  testing_support::XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  WindowOptions wo;
  wo.width = 320;
  wo.height = 180;
  GlWindow window(wo);
  GlRenderer renderer;
  MeshData box = unitBox();
  CameraView camera;  // at the origin looking along +Z
  tl::Vec3 boxPos{2, 0, 6};
  DrawItem item;
  item.model = modelMatrix(boxPos, tl::math::identity(), {1, 1, 1});
  item.mesh = &box;
  item.color = {1, 0, 0, 1};
  int w = 0, h = 0;
  window.drawableSize(w, h);
  renderer.beginFrame(w, h, {0, 0, 0, 1});
  renderer.draw(camera, LightSetup{}, {item});
  tl::Vec2 px;
  ASSERT_TRUE(worldToPixel(camera, static_cast<float>(w), static_cast<float>(h), boxPos, px));
  EXPECT_GT(px.x, w / 2.0f);
  auto pixels = window.readPixels(w, h);
  auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * w + x) * 3]; };
  const unsigned char* p = at(static_cast<int>(px.x), static_cast<int>(px.y));
  EXPECT_GT(p[0], 100) << "red where the box projects";
  EXPECT_LT(p[1], 40);
  const unsigned char* mirror = at(w - 1 - static_cast<int>(px.x), static_cast<int>(px.y));
  EXPECT_LT(mirror[0], 20) << "nothing on the left";
}

}  // namespace
