#pragma once
// A 2D rectangle in its parent rectangle. Anchors are fractions of the parent (min and max; equal
// anchors pin a point, split anchors stretch); `size` is the size beyond the anchors' span; the
// pivot (fractions of the rectangle) sits at the anchor point plus `anchoredPosition`.
// Scale and rotation (degrees, counter-clockwise on screen) act about the pivot. The layout is the
// Rect's alone: the object's own transform places only a world-space canvas's root.
#include <array>
#include <glm/mat3x3.hpp>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace tl {

class Camera;
class Canvas;

class Rect final : public Component {
 public:
  std::string_view typeName() const override { return "Rect"; }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 localScale{1, 1};
  float rotation = 0;  // about Z

  // The rectangle's up direction on screen; setting it turns the rectangle.
  Vec2 up() const;
  void setUp(const Vec2& up);

  Rect* parentRect() const;
  Canvas* canvas() const;
  // The drawn size, in the parent's units (anchor span plus `size`).
  Vec2 rectSize() const;
  // Local point (relative to the pivot) to canvas units: pixels for overlay and camera-space
  // canvases, the canvas object's plane for world-space ones.
  glm::mat3 localToCanvas() const;
  // The four corners on screen in pixels (bottom-left, top-left, top-right, bottom-right).
  std::array<Vec2, 4> screenCorners() const;
  // Whether every corner is in front of the camera (always, for overlay and camera-space
  // canvases). A world-space rectangle reaching behind the camera has no sensible screen shape.
  bool inFrontOfCamera() const;
  bool containsScreenPoint(const Vec2& pixel) const;
  // Where the pivot is on screen (pixels) and its depth (0 for overlay canvases).
  Vec3 screenPosition() const;
  // Moves the pivot to a screen point (overlay and camera-space canvases).
  void setScreenPosition(const Vec2& pixel);

 private:
  // The parent's rectangle in the parent's local units: lower-left corner and size.
  void parentFrame(Vec2& lowerLeft, Vec2& extent) const;
  Vec2 pivotInParent() const;
  Vec3 canvasToScreen(const Vec2& canvasPoint) const;
  Vec3 canvasToScreen(const Vec2& canvasPoint, const Canvas* canvas, const Camera* camera) const;
};

}  // namespace tl
