#include "platform/ui/WorldUiCover.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace tl {

ScreenBox screenBox(const Rect& rect) {
  auto corners = rect.screenCorners();
  ScreenBox box{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    box.lo = glm::min(box.lo, c);
    box.hi = glm::max(box.hi, c);
  }
  return box;
}

std::vector<ScreenBox> worldUiCovers(const Scene& scene) {
  std::vector<ScreenBox> covers;
  scene.visit([&](GameObject& o) {
    for (Image* image : o.getComponents<Image>()) {
      if (!image->coversWorldUi || !image->enabled() || image->color.a <= 0) continue;
      Rect* r = image->rect();
      Canvas* canvas = r ? r->canvas() : nullptr;
      if (!canvas || !canvas->enabled() || canvas->renderMode == CanvasMode::WorldSpace) continue;
      covers.push_back(screenBox(*r));
    }
  });
  return covers;
}

bool underScreenUi(const Graphic& worldGraphic, const std::vector<ScreenBox>& covers) {
  if (covers.empty()) return false;
  Rect* r = worldGraphic.rect();
  if (!r) return false;
  const ScreenBox box = screenBox(*r);
  for (const ScreenBox& c : covers)
    if (box.meets(c)) return true;
  return false;
}

}  // namespace tl
