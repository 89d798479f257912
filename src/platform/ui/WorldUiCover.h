#pragma once
// World-space UI (price tags, barracks labels) under the screen's own panels: a world-space
// graphic whose box on the screen meets a shown image marked `coversWorldUi` is not drawn, so a
// tag never shows through a wallet. The window's painter and the run dump ask the same question.
#include <string>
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

// The screen box of the meshes of the object tagged `tag` (and its children) as the main camera
// sees them; nothing when there is no such object, no camera or no mesh in front of it. World
// UI over it is drawn faint, so the object stays in sight through a tag hung in front of it.
std::vector<ScreenBox> seeThroughBoxes(const Scene& scene, const std::string& tag);
// How opaque world UI is drawn over a see-through box.
constexpr float kSeeThroughAlpha = 0.3f;

// Whether a graphic on a world-space canvas is under one of `covers`.
bool underScreenUi(const Graphic& worldGraphic, const std::vector<ScreenBox>& covers);

}  // namespace tl
