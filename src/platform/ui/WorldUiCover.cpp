/*
 * Works out the screen boxes that decide how world-space UI is drawn: one for each covering image,
 * and one around a tagged object's meshes. Each is an upright box around projected corners, so a
 * turned rectangle can get a box larger than itself. underScreenUi then tests a graphic's box
 * against the covers.
 */
#include "platform/ui/WorldUiCover.h"

#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace tl {

ScreenBox screenBox(const Rect& rect) {
  auto corners = rect.screenCorners();
  // Starts from a real corner; a zero box would stretch to the screen origin.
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

std::vector<ScreenBox> seeThroughBoxes(const Scene& scene, const std::string& tag) {
  GameObject* object = scene.findWithTag(tag);
  Camera* camera = Camera::main(scene);
  if (!object || !object->activeInHierarchy() || !camera) return {};
  bool any = false;
  ScreenBox box;
  std::function<void(GameObject&)> add = [&](GameObject& o) {
    // The root's ancestors were checked above, so each object's own flag is enough on the way
    // down, and an inactive one drops its children.
    if (!o.activeSelf()) return;
    for (MeshRenderer* m : o.getComponents<MeshRenderer>()) {
      if (!m->enabled()) continue;
      const Bounds b = m->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick min or max for each axis: 5 is max x, min y, max z.
        const Vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y, corner & 4 ? b.max().z : b.min().z);
        const Vec3 s = camera->worldToScreenPoint(p);
        // A point behind the camera has no usable screen place, so the box grows only from corners
        // in front.
        if (s.z <= 0) continue;
        const Vec2 at(s.x, s.y);
        box = any ? ScreenBox{glm::min(box.lo, at), glm::max(box.hi, at)} : ScreenBox{at, at};
        any = true;
      }
    }
    for (GameObject* child : o.children()) add(*child);
  };
  add(*object);
  if (!any) return {};
  return {box};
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
