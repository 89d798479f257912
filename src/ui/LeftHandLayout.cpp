#include "ui/LeftHandLayout.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

namespace game {

void mirrorHorizontally(tl::Rect& rect) {
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - minX;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
  rect.rotation = -rect.rotation;
}

namespace {
int mirrorBelow(tl::GameObject& parent) {
  int count = 0;
  for (tl::GameObject* child : parent.children()) {
    if (tl::Rect* rect = child->getComponent<tl::Rect>()) {
      mirrorHorizontally(*rect);
      ++count;
    }
    // What sits in a canvas nested here is mirrored from that canvas (the scene visits it).
    if (!child->getComponent<tl::Canvas>()) count += mirrorBelow(*child);
  }
  return count;
}
}  // namespace

int mirrorScreenLayout(tl::Scene& scene) {
  int count = 0;
  scene.visit(
      [&](tl::GameObject& o) {
        tl::Canvas* canvas = o.getComponent<tl::Canvas>();
        // The canvas's own rectangle spans the screen; what sits in it is mirrored.
        if (canvas && canvas->renderMode != tl::CanvasMode::WorldSpace) count += mirrorBelow(o);
      },
      /*includeInactive=*/true);
  return count;
}

}  // namespace game
