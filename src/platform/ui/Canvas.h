#pragma once
// A canvas is the root of a UI tree. Overlay and camera-space canvases cover the screen and lay
// their rectangles out in pixels through the scaler; world-space canvases place their
// rectangles in the plane of the canvas object (its X and Y axes), one unit per world unit.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {

class Camera;

enum class CanvasMode { Overlay, CameraSpace, WorldSpace };
// How a scaling canvas matches its reference resolution to the screen. `Fit` keeps the whole
// reference rectangle inside the screen (the smaller of the width and height ratios), so a layout
// made for the reference stays on screen in any window shape, the spare length going to the
// longer side; `WidthOrHeight` blends the two ratios by `matchWidthOrHeight`.
enum class ScreenMatch { Fit, WidthOrHeight };

class Canvas final : public Component {
 public:
  std::string_view typeName() const override { return "Canvas"; }

  CanvasMode renderMode = CanvasMode::Overlay;
  Ref<Camera> worldCamera;   // camera space and world space; the main camera when empty
  float planeDistance = 10;  // camera space
  int sortOrder = 0;         // higher draws on top
  // Scaler: with `scaleWithScreen` one reference pixel becomes `scaleFactor()` screen pixels,
  // by the `screenMatch` rule.
  bool scaleWithScreen = true;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatch screenMatch = ScreenMatch::Fit;
  // With `ScreenMatch::WidthOrHeight`: 0 follows the width ratio, 1 the height ratio.
  float matchWidthOrHeight = 0.5f;
  float constantScale = 1.0f;  // without scaling with the screen

  float scaleFactor() const;
  // The camera that shows a camera-space or world-space canvas.
  Camera* camera() const;
};

}  // namespace tl
