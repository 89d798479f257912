#include "SceneView.h"

#include "platform/scene/Engine.h"

namespace desktop {

void SceneView::handleEvent(const SDL_Event&) {}

void SceneView::render(GlRenderer& renderer, int w, int h) {
  renderer.beginFrame(w, h, {0.55f, 0.7f, 0.85f, 1.0f});
  items_.clear();
  CameraView camera;
  LightSetup light;
  renderer.draw(camera, light, items_);
}

void SceneView::drawUi() {}

}  // namespace desktop
