// How UI images and labels turn into ImGui geometry: pictures with their texture, held buttons
// sunk with their children, gauges with a track while empty. Needs no window: ImGui runs on its
// own font atlas.
#ifdef TURFLINE_HAS_DESKTOP
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "desktop/UiPainter.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/UiTestScene.h"

using namespace testing_support;

namespace {

// Used as the screen height given to paintUi too: UI y counts up from the bottom and ImGui's
// counts down from the top, so a UI height y lands at kScreen - y.
constexpr float kScreen = 1000;

// An ImGui frame to draw into, on a 1000 x 1000 screen.
class ImGuiFrame {
 public:
  // Creates a context and opens a frame; the destructor closes both. The display size, the time
  // step and the font atlas have to be in place before NewFrame.
  ImGuiFrame() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(kScreen, kScreen);
    io.DeltaTime = 1.0f / 60.0f;
    // Without a file name ImGui neither reads nor writes its settings file, so runs don't affect
    // each other.
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Called for its side effect of building the font atlas; the pixels themselves are never
    // uploaded or read.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
  }
  ~ImGuiFrame() {
    // The frame is ended without rendering, because the tests read the geometry straight from the
    // draw list.
    ImGui::EndFrame();
    ImGui::DestroyContext(context_);
  }
  // The list belongs to the ImGui context, so the reference must not be used after this object is
  // destroyed.
  ImDrawList& list() { return *ImGui::GetBackgroundDrawList(); }

 private:
  ImGuiContext* context_ = nullptr;
};

// The vertices drawn with `texture`, in ImGui's points (origin top-left).
std::vector<ImVec2> drawnWith(const ImDrawList& list, ImTextureID texture) {
  std::vector<ImVec2> out;
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    if (cmd.TextureId != texture) continue;
    // Follows the indices, so a corner shared by two triangles appears more than once. That
    // doesn't matter for bounds or for an emptiness check.
    for (unsigned i = 0; i < cmd.ElemCount; ++i) out.push_back(list.VtxBuffer[list.IdxBuffer[cmd.IdxOffset + i]].pos);
  }
  return out;
}

struct Box {
  // Starts inside out, so the first point sets all four sides; with no points it stays that way
  // and can't pass for a real box.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};
Box bounds(const std::vector<ImVec2>& points) {
  Box b;
  for (const ImVec2& p : points) {
    b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
    b.top = std::min(b.top, p.y), b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

TEST(UiPainter, APictureIsDrawnOverItsRectangleWithItsTextureAndFillsAlongIt) {
  tl::Engine engine;
  useScreen(engine);
  tl::Image* icon = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& canvas = makeOverlayCanvas(s);
    auto& o = s.createObject("Icon", &canvas);
    placeRect(o, {100, 200}, {80, 40});
    icon = &o.addComponent<tl::Image>();
    auto texture = std::make_shared<tl::UiTexture>();
    texture->file = "coin.png";
    icon->texture = texture;
  });
  // Just a marker to find the picture's draw commands by; nothing is ever rendered with it.
  const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(42));
  int looked = 0;
  desktop::UiTextureLookup lookup = [&](const tl::UiTexture& t) {
    ++looked;
    EXPECT_EQ(t.file, "coin.png");
    return id;
  };
  {
    // Each block opens a fresh frame, so vertices from an earlier painting are not counted again.
    ImGuiFrame frame;
    desktop::paintUi(engine.scene(), frame.list(), kScreen, 1, lookup);
    Box b = bounds(drawnWith(frame.list(), id));
    EXPECT_EQ(looked, 1);
    EXPECT_FLOAT_EQ(b.left, 100);
    EXPECT_FLOAT_EQ(b.right, 180);
    // The rectangle spans 200 to 240 from the bottom, which is 760 to 800 from the top.
    EXPECT_FLOAT_EQ(b.top, kScreen - 240);
    EXPECT_FLOAT_EQ(b.bottom, kScreen - 200);
  }
  {
    // Half filled across: the picture is cut, not squeezed.
    icon->setFillAmount(0.5f);
    ImGuiFrame frame;
    desktop::paintUi(engine.scene(), frame.list(), kScreen, 1, lookup);
    const ImDrawList& list = frame.list();
    // Half of the 80 wide picture ends at 100 + 40 = 140.
    EXPECT_FLOAT_EQ(bounds(drawnWith(list, id)).right, 140);
    float widestU = 0;
    for (const ImDrawVert& v : list.VtxBuffer) widestU = std::max(widestU, v.uv.x);
    // A picture squeezed into the half width would still reach u = 1; stopping at 0.5 shows that
    // its right half was cut off.
    EXPECT_FLOAT_EQ(widestU, 0.5f);
  }
  {
    // Without textures (no window) the image still draws, as its flat shape.
    icon->setFillAmount(1);
    ImGuiFrame frame;
    // An empty lookup stands for having no textures, so no command may carry the marker, yet some
    // shape must still be drawn.
    desktop::paintUi(engine.scene(), frame.list(), kScreen, 1, {});
    EXPECT_TRUE(drawnWith(frame.list(), id).empty());
    EXPECT_FALSE(frame.list().VtxBuffer.empty());
  }
}

TEST(UiPainter, AHeldButtonSinksWithItsLabelAndAnEmptyGaugeStillShowsItsTrack) {
  tl::Engine engine;
  useScreen(engine);
  tl::Button* button = nullptr;
  tl::Image* gauge = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& canvas = makeOverlayCanvas(s);
    button = &makeButton(s, canvas, "Play", {100, 100}, {200, 100});
    button->getComponent<tl::Image>()->sprite = "button";
    auto& text = s.createObject("Text", &button->gameObject());
    // The label's rectangle is relative to the button, its parent, and covers it entirely.
    placeRect(text, {0, 0}, {200, 100});
    auto& label = text.addComponent<tl::Label>();
    label.text = "GO";
    auto& g = s.createObject("Gauge", &canvas);
    placeRect(g, {500, 500}, {300, 30});
    gauge = &g.addComponent<tl::Image>();
    gauge->sprite = "gauge";
    gauge->setFillAmount(0);
  });
  // The label's glyphs are drawn with the font atlas; their top edge tells where the label sits.
  auto labelTop = [&](ImDrawList& list) {
    std::vector<ImVec2> glyphs = drawnWith(list, ImGui::GetIO().Fonts->TexID);
    std::vector<ImVec2> inButton;
    for (const ImVec2& p : glyphs)
      if (p.x > 100 && p.x < 300 && p.y < kScreen - 50) inButton.push_back(p);
    return bounds(inButton).top;
  };
  float up = 0, down = 0;
  bool gaugeDrawn = false;
  {
    ImGuiFrame frame;
    desktop::paintUi(engine.scene(), frame.list(), kScreen);
    up = labelTop(frame.list());
    // The gauge covers x 500 to 800 and y 470 to 500 from the top. The button ends at x = 300, so
    // a vertex in this corner can come only from the gauge.
    for (const ImDrawVert& v : frame.list().VtxBuffer) gaugeDrawn = gaugeDrawn || (v.pos.x > 500 && v.pos.y < kScreen - 500);
  }
  tl::Input& input = tl::Input::of(engine);
  input.pointerDown({150, 150});
  // The press is handled in the step, so the button counts as held only after it.
  engine.step(kFrame);
  ASSERT_TRUE(button->held());
  {
    ImGuiFrame frame;
    desktop::paintUi(engine.scene(), frame.list(), kScreen);
    down = labelTop(frame.list());
  }
  EXPECT_TRUE(gaugeDrawn) << "an empty gauge shows its track";
  // ImGui's y grows downwards, so sinking gives a positive difference: 9% of the 100 high button
  // is 9 points.
  EXPECT_NEAR(down - up, 9.0f, 0.5f) << "the label sinks with the face, by 9% of the button's height";
}

}  // namespace
#endif
