#pragma once
// World-space UI (price tags, barracks labels) under the screen's own panels: a world-space
// graphic whose box on the screen meets a shown image marked `coversWorldUi` is not drawn, so a
// tag never shows through a wallet. The window's painter and the run dump ask the same question.
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {

class Graphic;
class Rect;
class Scene;

struct ScreenBox {
  Vec2 lo{0.0f}, hi{0.0f};
  bool meets(const ScreenBox& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// The box of a rectangle's four screen corners.
ScreenBox screenBox(const Rect& rect);

// The boxes of the covering images shown now (active, enabled, not transparent, on an enabled
// screen-space canvas).
std::vector<ScreenBox> worldUiCovers(const Scene& scene);

// Whether a graphic on a world-space canvas is under one of `covers`.
bool underScreenUi(const Graphic& worldGraphic, const std::vector<ScreenBox>& covers);

}  // namespace tl
