#pragma once
// What the window shows of the engine: the scene's renderers through the main camera and the UI
// model, and the window's input fed to the engine's input state.
#include <SDL.h>

#include <vector>

#include "GlRenderer.h"

namespace tl {
class Engine;
}

namespace desktop {

class SceneView {
 public:
  explicit SceneView(tl::Engine& engine) : engine_(engine) {}
  void setScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  void handleEvent(const SDL_Event& e);
  void render(GlRenderer& renderer, int w, int h);
  void drawUi();

 private:
  tl::Engine& engine_;
  int width_ = 1280, height_ = 720;
  std::vector<DrawItem> items_;
};

}  // namespace desktop
