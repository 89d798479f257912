#include "game/UiDump.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WorldUiCover.h"

namespace game {
namespace {

const char* modeName(tl::CanvasMode mode) {
  switch (mode) {
    case tl::CanvasMode::Overlay: return "Overlay";
    case tl::CanvasMode::CameraSpace: return "CameraSpace";
    case tl::CanvasMode::WorldSpace: return "WorldSpace";
  }
  return "Overlay";
}

}  // namespace

nlohmann::json uiJson(const tl::Engine& engine) {
  nlohmann::json all = nlohmann::json::array();
  if (!engine.hasScene()) return all;
  // The same elements the window draws: active objects, enabled graphics on enabled canvases,
  // world-space ones only in front of their camera; a fully transparent graphic, an empty text
  // or a rectangle of no area shows nothing and is left out, and so is world-space UI under a
  // screen image that covers it.
  const std::vector<tl::ScreenBox> covers = tl::worldUiCovers(engine.scene());
  const std::vector<tl::ScreenBox> seeThrough = tl::seeThroughBoxes(engine.scene(), "PlayerLeader");
  engine.scene().visit([&](tl::GameObject& o) {
    for (tl::Graphic* g : o.getComponents<tl::Graphic>()) {
      if (!g->enabled() || g->color.a <= 0) continue;
      tl::Rect* r = g->rect();
      tl::Canvas* canvas = r ? r->canvas() : nullptr;
      if (!canvas || !canvas->enabled() || !r->inFrontOfCamera()) continue;
      if (canvas->renderMode == tl::CanvasMode::WorldSpace && tl::underScreenUi(*g, covers)) continue;
      const auto* label = dynamic_cast<const tl::Label*>(g);
      if (label && label->text.empty()) continue;
      auto corners = r->screenCorners();
      tl::Vec2 lo = corners[0], hi = corners[0];
      for (const tl::Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
      if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) continue;
      const tl::Button* button = o.getComponent<tl::Button>();
      nlohmann::json e = {{"path", o.path()},
                          {"kind", label ? "Label" : "Image"},
                          {"canvas", modeName(canvas->renderMode)},
                          {"rect", {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}},
                          {"button", button && button->enabled() && button->interactable && g->raycastTarget}};
      if (label) e["text"] = label->text;
      // Drawn faint: the leader shows through it.
      if (canvas->renderMode == tl::CanvasMode::WorldSpace && tl::underScreenUi(*g, seeThrough)) e["faint"] = true;
      all.push_back(e);
    }
  });
  return all;
}

}  // namespace game
