#pragma once
// What the window shows of the scene: its mesh renderers through the main camera, lit by the
// first directional light, with shadows as the light and the quality setting allow, and the
// particles and line strips drawn unlit on top of the lit geometry.
#include <vector>

#include "GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Quality.h"

namespace desktop {

// The shadows a light casts under a quality setting.
Shadows effectiveShadows(tl::ShadowMode light, tl::ShadowQuality quality);

// Builds what the renderer draws from the scene (separate from GL, so it can be checked headless).
struct SceneFrame {
  FrameView view;
  LightSetup light;
  Shadows shadows = Shadows::Off;
  tl::Vec4 background{0.19f, 0.30f, 0.47f, 1.0f};
  std::vector<DrawItem> items;
  std::vector<FlatVertex> flat;
  bool hasCamera = false;
};

void collectScene(tl::Engine& engine, SceneFrame& out);

class SceneView {
 public:
  explicit SceneView(tl::Engine& engine) : engine_(engine) {}
  void render(GlRenderer& renderer, int w, int h);
  const SceneFrame& lastFrame() const { return frame_; }

 private:
  tl::Engine& engine_;
  SceneFrame frame_;
};

}  // namespace desktop
