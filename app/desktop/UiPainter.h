#pragma once
// Draws the UI model with Dear ImGui: every enabled canvas (world-space ones first, farthest
// first, then camera-space, then overlay, each by sort order) and its images, labels and buttons
// in hierarchy order. Shapes are placed from the same screen corners the pointer hit test uses,
// so what is drawn is what is hit.
#include <imgui.h>

#include <array>
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {
class Scene;
class Image;
}  // namespace tl

namespace desktop {

// The filled part of an image's rectangle: four corners for bars, or a fan (centre first) for a
// radial fill. Corners are bottom-left, top-left, top-right, bottom-right.
std::vector<tl::Vec2> filledOutline(const tl::Image& image, const std::array<tl::Vec2, 4>& corners);

// Draws on a screen `screenHeight` pixels high; ImGui's units are `pointsPerPixel` pixels.
void paintUi(const tl::Scene& scene, ImDrawList& list, float screenHeight, float pointsPerPixel = 1);

}  // namespace desktop
