#include "UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/WorldUiCover.h"

namespace desktop {

namespace {

// How far a button's face stands above its base, and sinks while held: a share of its height.
constexpr float kButtonDepth = 0.09f;

// Screen pixels (origin bottom-left) to ImGui's points (origin top-left).
struct ToImGui {
  float height = 0, scale = 1;
  ImVec2 operator()(const tl::Vec2& p) const { return ImVec2(p.x * scale, (height - p.y) * scale); }
};

ImU32 toColor(const tl::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

tl::Color scaled(const tl::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
tl::Color withAlpha(const tl::Color& c, float a) { return {c.r, c.g, c.b, a}; }
float luminance(const tl::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// A button that takes no clicks: most of its colour gone, and dimmer.
tl::Color greyed(const tl::Color& c) {
  const float l = luminance(c);
  return {(c.r + (l - c.r) * 0.8f) * 0.75f, (c.g + (l - c.g) * 0.8f) * 0.75f, (c.b + (l - c.b) * 0.8f) * 0.75f, c.a};
}

tl::Vec2 lerp2(const tl::Vec2& a, const tl::Vec2& b, float t) { return a + (b - a) * t; }

// A point given in the rectangle's own fractions (0..1 across, 0..1 up).
tl::Vec2 atFraction(const std::array<tl::Vec2, 4>& c, float u, float v) {
  return lerp2(lerp2(c[0], c[3], u), lerp2(c[1], c[2], u), v);
}

bool roundSprite(const std::string& sprite) {
  std::string s = sprite;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s.find("circle") != std::string::npos || s.find("round") != std::string::npos ||
         s.find("knob") != std::string::npos;
}

bool arrowSprite(const std::string& sprite) { return sprite.find("arrow") != std::string::npos; }

// A rectangle on screen, and the shapes drawn in its own fractions.
struct Frame {
  std::array<tl::Vec2, 4> c;
  const ToImGui& to;
  float width() const { return glm::length(c[3] - c[0]); }
  float height() const { return glm::length(c[1] - c[0]); }
  ImVec2 at(float u, float v) const { return to(atFraction(c, u, v)); }

  // The outline of a rounded rectangle over [u0, u1] x [v0, v1] with corners of `radius` pixels,
  // from the lower left up, across the top and down (the winding ImGui fills and rims outward).
  std::vector<ImVec2> rounded(float u0, float v0, float u1, float v1, float radius) const {
    const float w = width(), h = height();
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min((u1 - u0) * w, (v1 - v0) * h));
    const float ru = w > 0 ? r / w : 0, rv = h > 0 ? r / h : 0;
    const int steps = r * to.scale < 1.0f ? 0 : r * to.scale < 6.0f ? 2 : 5;
    const float centres[4][2] = {{u0 + ru, v0 + rv}, {u0 + ru, v1 - rv}, {u1 - ru, v1 - rv}, {u1 - ru, v0 + rv}};
    std::vector<ImVec2> points;
    for (int corner = 0; corner < 4; ++corner) {
      const float start = 3.1415927f * (1.5f - 0.5f * static_cast<float>(corner));
      for (int i = 0; i <= steps; ++i) {
        const float a = steps == 0 ? start - 0.7853982f : start - 1.5707964f * static_cast<float>(i) / static_cast<float>(steps);
        const ImVec2 p = at(centres[corner][0] + ru * std::cos(a), centres[corner][1] + rv * std::sin(a));
        // Where two arcs meet (a pill) they share a point: ImGui's edge smoothing needs distinct ones.
        if (points.empty() || std::fabs(p.x - points.back().x) + std::fabs(p.y - points.back().y) > 0.25f) points.push_back(p);
      }
    }
    while (points.size() > 3 && std::fabs(points.front().x - points.back().x) + std::fabs(points.front().y - points.back().y) <= 0.25f)
      points.pop_back();
    return points;
  }
};

void fill(ImDrawList& list, const std::vector<ImVec2>& points, const tl::Color& color) {
  if (color.a > 0) list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), toColor(color));
}

void rim(ImDrawList& list, const std::vector<ImVec2>& points, const tl::Color& color, float thickness) {
  if (color.a > 0 && thickness >= 0.5f)
    list.AddPolyline(points.data(), static_cast<int>(points.size()), toColor(color), ImDrawFlags_Closed, thickness);
}

// A raised key: a darker base under the face, a lighter band across the face's top, a dark rim.
// Held, the face sits down on its base.
void paintButton(const tl::Color& color, bool held, const Frame& f, ImDrawList& list) {
  const float radius = 0.22f * std::min(f.width(), f.height());
  const float rimWidth = std::max(1.0f, 0.025f * std::min(f.width(), f.height())) * f.to.scale;
  const tl::Color dark = withAlpha(scaled(color, 0.35f), color.a);
  if (!held) fill(list, f.rounded(0, 0, 1, 1 - kButtonDepth, radius), scaled(color, 0.58f));
  const float bottom = held ? 0 : kButtonDepth, top = held ? 1 - kButtonDepth : 1;
  auto face = f.rounded(0, bottom, 1, top, radius);
  fill(list, face, held ? scaled(color, 0.88f) : color);
  const float band = bottom + (top - bottom) * 0.62f;
  fill(list, f.rounded(0.08f, band, 0.92f, top - (top - bottom) * 0.08f, radius * 0.7f),
       {1, 1, 1, color.a * (held ? 0.08f : 0.16f)});
  if (!held) rim(list, f.rounded(0, 0, 1, 1, radius), dark, rimWidth);
  else rim(list, face, dark, rimWidth);
}

// A rounded card with a faint light edge.
void paintPanel(const tl::Color& color, const Frame& f, ImDrawList& list) {
  const float radius = 0.12f * std::min(f.width(), f.height());
  auto card = f.rounded(0, 0, 1, 1, radius);
  fill(list, card, color);
  rim(list, card, {1, 1, 1, color.a * 0.18f}, std::max(1.0f, 0.015f * std::min(f.width(), f.height())) * f.to.scale);
}

// A rounded track the length of the rectangle, and the filled part over it in the image's colour.
void paintGauge(const tl::Image& image, const tl::Color& color, const Frame& f, ImDrawList& list) {
  const float radius = 0.5f * std::min(f.width(), f.height());
  const float rimWidth = std::max(1.0f, 0.08f * std::min(f.width(), f.height())) * f.to.scale;
  auto track = f.rounded(0, 0, 1, 1, radius);
  fill(list, track, {0.02f, 0.02f, 0.03f, color.a * 0.45f});
  const float amount = image.fillAmount();
  if (amount > 0) {
    const bool up = image.fillMethod == tl::FillMethod::Vertical;
    const float u1 = up ? 1 : amount, v1 = up ? amount : 1;
    fill(list, f.rounded(0, 0, u1, v1, radius), color);
    if (!up) fill(list, f.rounded(0.02f, 0.55f, std::max(0.02f, u1 - 0.02f), 0.85f, radius * 0.4f), {1, 1, 1, color.a * 0.3f});
  }
  // A thin rim on a small gauge only flickers; a big one gets a light edge.
  if (std::min(f.width(), f.height()) * f.to.scale >= 14.0f) rim(list, track, {1, 1, 1, color.a * 0.35f}, rimWidth);
}

// The picture over the filled part, tinted by the colour.
void paintTexture(const tl::Image& image, ImU32 color, ImTextureID id, const Frame& f, ImDrawList& list) {
  static const std::array<tl::Vec2, 4> unit{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
  const std::vector<tl::Vec2> fractions = filledOutline(image, unit);
  const int n = static_cast<int>(fractions.size());
  if (n < 3) return;
  list.PushTextureID(id);
  list.PrimReserve((n - 2) * 3, n);
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const tl::Vec2& p : fractions) list.PrimWriteVtx(f.at(p.x, p.y), ImVec2(p.x, 1 - p.y), color);
  for (int i = 1; i + 1 < n; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
  list.PopTextureID();
}

void paintImage(const tl::Image& image, const std::array<tl::Vec2, 4>& corners, ImDrawList& list, const ToImGui& toImGui,
                const UiTextureLookup& textures, float fade) {
  const tl::Button* button = image.gameObject().getComponent<tl::Button>();
  tl::Color tint = button && !button->interactable ? greyed(image.color) : image.color;
  tint.a *= fade;
  ImU32 color = toColor(tint);
  if ((color >> IM_COL32_A_SHIFT) == 0) return;
  // An empty gauge still shows its track; other images show only their filled part.
  const bool gauge = image.sprite == "gauge" && image.fillMethod != tl::FillMethod::Radial;
  if (image.fillAmount() <= 0 && !gauge) return;
  const Frame frame{corners, toImGui};
  if (image.texture && textures && image.fillAmount() > 0) {
    if (ImTextureID id = textures(*image.texture)) {
      paintTexture(image, color, id, frame, list);
      return;
    }
  }
  if (arrowSprite(image.sprite)) {
    // A head pointing along the rectangle's down direction on a shaft half as wide.
    ImVec2 tip = toImGui(atFraction(corners, 0.5f, 0.0f));
    ImVec2 left = toImGui(atFraction(corners, 0.0f, 0.5f)), right = toImGui(atFraction(corners, 1.0f, 0.5f));
    list.AddTriangleFilled(tip, right, left, color);
    ImVec2 shaft[4] = {toImGui(atFraction(corners, 0.3f, 0.5f)), toImGui(atFraction(corners, 0.3f, 1.0f)),
                       toImGui(atFraction(corners, 0.7f, 1.0f)), toImGui(atFraction(corners, 0.7f, 0.5f))};
    list.AddConvexPolyFilled(shaft, 4, color);
    return;
  }
  if (roundSprite(image.sprite) && image.fillAmount() >= 1) {
    // An ellipse through the rectangle's edge midpoints.
    std::vector<ImVec2> points;
    for (int i = 0; i < 32; ++i) {
      float a = static_cast<float>(i) / 32.0f * 6.2831853f;
      points.push_back(toImGui(atFraction(corners, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))));
    }
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
    return;
  }
  if (image.sprite == "button" && image.fillAmount() >= 1) {
    if (button) paintButton(tint, button->held(), frame, list);
    else fill(list, frame.rounded(0, 0, 1, 1, 0.22f * std::min(frame.width(), frame.height())), tint);
    return;
  }
  if (image.sprite == "panel" && image.fillAmount() >= 1) {
    paintPanel(tint, frame, list);
    return;
  }
  if (gauge) {
    paintGauge(image, tint, frame, list);
    return;
  }
  std::vector<tl::Vec2> outline = filledOutline(image, corners);
  std::vector<ImVec2> points;
  for (const tl::Vec2& p : outline) points.push_back(toImGui(p));
  if (image.fillMethod == tl::FillMethod::Radial && image.fillAmount() < 1) {
    for (size_t i = 1; i + 1 < points.size(); ++i) list.AddTriangleFilled(points[0], points[i], points[i + 1], color);
  } else {
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
  }
}

void paintLabel(const tl::Label& label, const tl::Rect& rect, const std::array<tl::Vec2, 4>& corners, ImDrawList& list,
                const ToImGui& toImGui, float fade) {
  tl::Color colour = label.color;
  colour.a *= fade;
  if (label.text.empty() || colour.a <= 0) return;
  // Pixels per rectangle unit: the font grows and shrinks with the rectangle on screen.
  float units = std::max(rect.rectSize().y, 1e-3f);
  float scale = glm::length(corners[1] - corners[0]) / units;
  float size = label.fontSize * scale * toImGui.scale * tl::uiTextScale();
  if (size < 1.0f) return;
  ImFont* font = ImGui::GetFont();
  // A little margin inside the rectangle, so a word never touches its button's rim.
  const float roomWide = glm::length(corners[3] - corners[0]) * toImGui.scale * 0.92f;
  const float roomHigh = glm::length(corners[1] - corners[0]) * toImGui.scale;
  const FittedText fitted = fitText(*font, label.text, size, roomWide, roomHigh);
  size = fitted.size;
  if (size < 1.0f) return;
  tl::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  ImVec2 at = toImGui(centre);
  // Light text gets a dark rim, so a count reads over a bright street as well as a dark roof; a
  // button's own face is ground enough for its caption.
  const bool onButton = label.gameObject().getComponentInParent<tl::Button>() != nullptr;
  const bool rimmed = !onButton && luminance(colour) > 0.45f && size >= 8.0f;
  const float o = std::max(1.0f, size * 0.06f);
  const ImU32 dark = toColor({0.05f, 0.05f, 0.08f, colour.a * 0.85f});
  float top = at.y - fitted.block.y * 0.5f;
  for (size_t i = 0; i < fitted.lines.size(); ++i) {
    const std::string& line = fitted.lines[i];
    const ImVec2 origin(at.x - fitted.extents[i].x * 0.5f, top);
    if (rimmed) {
      const float offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
      for (const auto& d : offsets) list.AddText(font, size, ImVec2(origin.x + d[0] * o, origin.y + d[1] * o), dark, line.c_str());
    }
    list.AddText(font, size, origin, toColor(colour), line.c_str());
    top += fitted.extents[i].y;
  }
}

// How far a graphic inside a held button sinks with its face, on screen.
tl::Vec2 pressOffset(const tl::Graphic& g) {
  const tl::Button* button = g.gameObject().getComponentInParent<tl::Button>();
  if (!button || !button->held() || &button->gameObject() == &g.gameObject()) return tl::Vec2(0);
  const tl::Rect* r = button->getComponent<tl::Rect>();
  if (!r) return tl::Vec2(0);
  auto c = r->screenCorners();
  return (c[0] - c[1]) * kButtonDepth;
}

struct CanvasBatch {
  // Mode (world, camera, overlay), depth, sort order, then the order the canvases were found in.
  std::tuple<int, float, int, size_t> order;
  std::vector<const tl::Graphic*> graphics;
};

}  // namespace

FittedText fitText(ImFont& font, const std::string& text, float size, float width, float height) {
  auto measure = [&font](float at, const std::string& line) { return font.CalcTextSizeA(at, 1e9f, 0.0f, line.c_str()); };
  // The largest size at or under `size` at which lines of `extent` (measured at `size`) fit.
  auto fitting = [&](ImVec2 extent) {
    float k = 1.0f;
    if (extent.x > width) k = std::min(k, width / extent.x);
    if (extent.y > height) k = std::min(k, height / extent.y);
    return width > 0 && height > 0 ? size * k : 0.0f;
  };
  auto finish = [&](FittedText f) {
    f.extents.clear();
    f.block = ImVec2(0, 0);
    for (const std::string& line : f.lines) {
      ImVec2 e = measure(f.size, line);
      f.extents.push_back(e);
      f.block.x = std::max(f.block.x, e.x);
      f.block.y += e.y;
    }
    return f;
  };
  FittedText one{0, {text}, {}, {}};
  const ImVec2 whole = measure(size, text);
  one.size = fitting(whole);
  if (one.size >= size || text.find('\n') != std::string::npos) return finish(one);
  // Two lines: the space that keeps the longer line shortest.
  FittedText two;
  for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    const std::string first = text.substr(0, at), second = text.substr(at + 1);
    if (first.empty() || second.empty()) continue;
    const ImVec2 a = measure(size, first), b = measure(size, second);
    const float fits = fitting(ImVec2(std::max(a.x, b.x), a.y + b.y));
    if (fits > two.size) two = FittedText{fits, {first, second}, {}, {}};
  }
  return finish(two.size > one.size ? two : one);
}

std::vector<tl::Vec2> filledOutline(const tl::Image& image, const std::array<tl::Vec2, 4>& c) {
  float f = image.fillAmount();
  switch (image.fillMethod) {
    case tl::FillMethod::Horizontal:
      return {c[0], c[1], lerp2(c[1], c[2], f), lerp2(c[0], c[3], f)};
    case tl::FillMethod::Vertical:
      return {c[0], lerp2(c[0], c[1], f), lerp2(c[3], c[2], f), c[3]};
    case tl::FillMethod::Radial: {
      if (f >= 1) return {c[0], c[1], c[2], c[3]};
      // Clockwise from the top, as a fan around the centre; each ray ends on the rectangle's edge.
      std::vector<tl::Vec2> fan{atFraction(c, 0.5f, 0.5f)};
      int steps = std::max(2, static_cast<int>(std::ceil(f * 64)));
      for (int i = 0; i <= steps; ++i) {
        float a = f * 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
        float x = std::sin(a), y = std::cos(a);
        // A round image fills as a disc, a square one out to its edges.
        float reach = roundSprite(image.sprite) ? 0.5f : 0.5f / std::max(std::fabs(x), std::fabs(y));
        fan.push_back(atFraction(c, 0.5f + x * reach, 0.5f + y * reach));
      }
      return fan;
    }
  }
  return {c[0], c[1], c[2], c[3]};
}

void paintUi(const tl::Scene& scene, ImDrawList& list, float screenHeight, float pointsPerPixel,
             const UiTextureLookup& textures) {
  const ToImGui toImGui{screenHeight, pointsPerPixel};
  std::map<const tl::Canvas*, CanvasBatch> batches;
  scene.visit([&](tl::GameObject& o) {
    for (tl::Graphic* g : o.getComponents<tl::Graphic>()) {
      if (!g->enabled()) continue;
      tl::Rect* r = g->rect();
      tl::Canvas* canvas = r ? r->canvas() : nullptr;
      if (!canvas || !canvas->enabled()) continue;
      auto [it, added] = batches.try_emplace(canvas);
      if (added) {
        int mode = canvas->renderMode == tl::CanvasMode::WorldSpace ? 0
                   : canvas->renderMode == tl::CanvasMode::CameraSpace ? 1
                                                                       : 2;
        float depth = 0;
        if (mode == 0)
          if (tl::Rect* cr = canvas->getComponent<tl::Rect>()) depth = -cr->screenPosition().z;
        it->second.order = {mode, depth, canvas->sortOrder, batches.size()};
      }
      it->second.graphics.push_back(g);
    }
  });
  const std::vector<tl::ScreenBox> covers = tl::worldUiCovers(scene);
  // The leader stays in sight through world tags hung in front of it.
  const std::vector<tl::ScreenBox> seeThrough = tl::seeThroughBoxes(scene, "PlayerLeader");
  std::vector<const CanvasBatch*> ordered;
  for (auto& [canvas, batch] : batches) ordered.push_back(&batch);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const CanvasBatch* a, const CanvasBatch* b) { return a->order < b->order; });
  for (const CanvasBatch* batch : ordered) {
    for (const tl::Graphic* g : batch->graphics) {
      tl::Rect* r = g->rect();
      // World-space UI reaching behind the camera is not drawn (and not hit): its corners there
      // would project to the far side of the screen.
      if (std::get<0>(batch->order) == 0 && (!r->inFrontOfCamera() || tl::underScreenUi(*g, covers))) continue;
      auto corners = r->screenCorners();
      const tl::Vec2 sink = pressOffset(*g);
      for (tl::Vec2& corner : corners) corner += sink;
      const float fade = std::get<0>(batch->order) == 0 && tl::underScreenUi(*g, seeThrough) ? tl::kSeeThroughAlpha : 1.0f;
      if (auto* image = dynamic_cast<const tl::Image*>(g)) paintImage(*image, corners, list, toImGui, textures, fade);
      else if (auto* label = dynamic_cast<const tl::Label*>(g)) paintLabel(*label, *r, corners, list, toImGui, fade);
    }
  }
}

}  // namespace desktop
