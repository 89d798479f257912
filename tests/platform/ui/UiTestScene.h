#pragma once
// A small HUD for input and UI tests: a 1000 x 1000 pixel screen with an overlay canvas at scale 1.
#include "TestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace testing_support {

inline tl::GameObject& makeOverlayCanvas(tl::Scene& s) {
  auto& root = s.createObject("Canvas");
  auto& canvas = root.addComponent<tl::Canvas>();
  canvas.scaleWithScreen = false;
  root.addComponent<tl::Rect>();
  return root;
}

// A rectangle pinned at the lower-left corner of its parent, its pivot at its lower-left corner.
inline tl::Rect& placeRect(tl::GameObject& o, tl::Vec2 lowerLeft, tl::Vec2 size) {
  auto& r = o.addComponent<tl::Rect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.anchoredPosition = lowerLeft;
  r.size = size;
  return r;
}

inline tl::Button& makeButton(tl::Scene& s, tl::GameObject& parent, const std::string& name, tl::Vec2 lowerLeft,
                              tl::Vec2 size) {
  auto& o = s.createObject(name, &parent);
  placeRect(o, lowerLeft, size);
  o.addComponent<tl::Image>();
  return o.addComponent<tl::Button>();
}

inline void useScreen(tl::Engine& engine, tl::Vec2 size = {1000, 1000}) { tl::Input::of(engine).setScreenSize(size); }

}  // namespace testing_support
