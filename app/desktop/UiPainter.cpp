#include "UiPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace desktop {

namespace {

// Screen pixels (origin bottom-left) to ImGui's points (origin top-left).
struct ToImGui {
  float height = 0, scale = 1;
  ImVec2 operator()(const tl::Vec2& p) const { return ImVec2(p.x * scale, (height - p.y) * scale); }
};

ImU32 toColor(const tl::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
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

void paintImage(const tl::Image& image, const std::array<tl::Vec2, 4>& corners, ImDrawList& list, const ToImGui& toImGui) {
  ImU32 color = toColor(image.color);
  if ((color >> IM_COL32_A_SHIFT) == 0 || image.fillAmount() <= 0) return;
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
                const ToImGui& toImGui) {
  if (label.text.empty() || label.color.a <= 0) return;
  // Pixels per rectangle unit: the font grows and shrinks with the rectangle on screen.
  float units = std::max(rect.rectSize().y, 1e-3f);
  float scale = glm::length(corners[1] - corners[0]) / units;
  float size = label.fontSize * scale * toImGui.scale;
  if (size < 1.0f) return;
  ImFont* font = ImGui::GetFont();
  ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, label.text.c_str());
  tl::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  ImVec2 at = toImGui(centre);
  list.AddText(font, size, ImVec2(at.x - extent.x * 0.5f, at.y - extent.y * 0.5f), toColor(label.color),
               label.text.c_str());
}

struct CanvasBatch {
  // Mode (world, camera, overlay), depth, sort order, then the order the canvases were found in.
  std::tuple<int, float, int, size_t> order;
  std::vector<const tl::Graphic*> graphics;
};

}  // namespace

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

void paintUi(const tl::Scene& scene, ImDrawList& list, float screenHeight, float pointsPerPixel) {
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
  std::vector<const CanvasBatch*> ordered;
  for (auto& [canvas, batch] : batches) ordered.push_back(&batch);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const CanvasBatch* a, const CanvasBatch* b) { return a->order < b->order; });
  for (const CanvasBatch* batch : ordered) {
    for (const tl::Graphic* g : batch->graphics) {
      tl::Rect* r = g->rect();
      // World-space UI behind the camera is not drawn (and not hit).
      if (std::get<0>(batch->order) == 0 && r->screenPosition().z <= 0) continue;
      auto corners = r->screenCorners();
      if (auto* image = dynamic_cast<const tl::Image*>(g)) paintImage(*image, corners, list, toImGui);
      else if (auto* label = dynamic_cast<const tl::Label*>(g)) paintLabel(*label, *r, corners, list, toImGui);
    }
  }
}

}  // namespace desktop
