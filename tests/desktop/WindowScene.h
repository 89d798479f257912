#pragma once
// Small scenes for window tests: a camera above the ground looking down at it, a light, boxes,
// a ground plane and screen-space gauges. Pixels are read top row first.
#include <memory>
#include <string>
#include <vector>

#include "../platform/ui/UiTestScene.h"
#include "TestSupport.h"
#include <stb_image.h>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopSession.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace testing_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool reddish() const { return r > 90 && r > 2 * g && r > 2 * b; }
  bool greenish() const { return g > 90 && g > 2 * r && g > 2 * b; }
  bool greyish() const { return r > 40 && std::abs(r - g) < 25 && std::abs(g - b) < 25; }
  int brightness() const { return r + g + b; }
};

// A frame grabbed from the window, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb at(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // A pixel given with the engine's bottom-left origin.
  Rgb atScreen(const tl::Vec3& screen) const {
    return at(static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
  }
};

inline Picture grab(desktop::DesktopSession& session) {
  Picture p;
  p.rgb = session.window().readPixels(p.width, p.height);
  return p;
}

inline tl::MaterialPtr flatMaterial(const std::string& name, tl::Color color) {
  auto m = std::make_shared<tl::Material>(name);
  m->setColor(color);
  m->setFloat("_Glossiness", 0.0f);
  return m;
}

inline tl::GameObject& makeShape(tl::Scene& s, const std::string& name, tl::PrimitiveShape shape, tl::Vec3 position,
                                 tl::Vec3 scale, tl::MaterialPtr material) {
  auto& o = s.createObject(name);
  o.setPosition(position);
  o.setLocalScale(scale);
  o.addComponent<tl::MeshFilter>().shape = shape;
  o.addComponent<tl::MeshRenderer>().setSharedMaterial(0, std::move(material));
  return o;
}

// A camera at `position` pitched down by `pitch` degrees, looking along +Z.
inline tl::Camera& makeCamera(tl::Scene& s, tl::Vec3 position = {0, 6, -10}, float pitch = 25) {
  auto& o = s.createObject("Main Camera");
  o.setTag("MainCamera");
  o.setPosition(position);
  o.setEuler({pitch, 0, 0});
  auto& cam = o.addComponent<tl::Camera>();
  cam.background = {0.1f, 0.1f, 0.35f, 1};
  return cam;
}

inline tl::Light& makeLight(tl::Scene& s, tl::Vec3 euler = {50, 30, 0}, tl::ShadowMode shadows = tl::ShadowMode::Soft) {
  auto& o = s.createObject("Sun");
  o.setEuler(euler);
  auto& light = o.addComponent<tl::Light>();
  light.color = {1, 1, 1, 1};
  light.shadows = shadows;
  return light;
}

inline tl::GameObject& makeGround(tl::Scene& s, float size = 40) {
  return makeShape(s, "Ground", tl::PrimitiveShape::Plane, {0, 0, 0}, {size / 10, 1, size / 10},
                   flatMaterial("Ground", {0.5f, 0.5f, 0.5f, 1}));
}

// A horizontal gauge: its lower-left corner at `lowerLeft` in canvas units.
inline tl::Image& makeGauge(tl::Scene& s, tl::GameObject& parent, tl::Vec2 lowerLeft, tl::Vec2 size, float fill,
                            tl::Color color = {0, 0.9f, 0, 1}) {
  auto& o = s.createObject("Gauge", &parent);
  auto& r = o.addComponent<tl::Rect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.anchoredPosition = lowerLeft;
  r.size = size;
  auto& image = o.addComponent<tl::Image>();
  image.color = color;
  image.setFillAmount(fill);
  return image;
}

// A PNG written by the window's screenshot; an empty picture when it cannot be read.
inline Picture loadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) return {};
  Picture p{w, h, std::vector<unsigned char>(data, data + static_cast<size_t>(w) * h * 3)};
  stbi_image_free(data);
  return p;
}

// A run of `frames` fixed-length frames that saves the window's picture to `file`.
inline desktop::DesktopOptions screenshotRun(const std::string& file, int width, int height, int frames = 3) {
  desktop::DesktopOptions options;
  options.width = width;
  options.height = height;
  options.fixedFrameTime = true;
  options.frames = frames;
  options.screenshot = file;
  return options;
}

inline desktop::WindowOptions smallWindow(int w = 320, int h = 180) {
  desktop::WindowOptions wo;
  wo.width = w;
  wo.height = h;
  return wo;
}

}  // namespace testing_support
