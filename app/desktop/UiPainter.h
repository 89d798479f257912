#pragma once
// Draws the UI model with Dear ImGui: every enabled canvas (world-space ones first, farthest
// first, then camera-space, then overlay, each by sort order) and its images and labels in
// hierarchy order. World-space graphics under a screen image that covers world UI (the
// wallets) are left out, and those in front of the leader are drawn faint. Shapes are placed from the same screen corners the pointer hit test uses,
// so what is drawn is what is hit.
//
// Images draw by their sprite: a picture when they carry a texture, otherwise a shape. "button"
// on a button's own object is a raised key that sinks while it is held (its children sink with
// it) and greys out while it takes no clicks; "panel" is a rounded card; "gauge" is a rounded
// track with its fill; "circle" an ellipse; "arrow" a pointer; anything else a rectangle.
// Light labels carry a dark rim so that they read over any ground (a button's face is ground
// enough for its caption); text that does not fit its rectangle breaks onto two lines at a space
// where that keeps it larger, and otherwise shrinks until it fits.
#include <imgui.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace tl {
class Scene;
class Image;
struct UiTexture;
}  // namespace tl

namespace desktop {

// The filled part of an image's rectangle: four corners for bars, or a fan (centre first) for a
// radial fill. Corners are bottom-left, top-left, top-right, bottom-right.
std::vector<tl::Vec2> filledOutline(const tl::Image& image, const std::array<tl::Vec2, 4>& corners);

// A label's text laid out for its rectangle: one or two lines at `size` (ImGui's units), each
// line's extent, and the whole block's.
struct FittedText {
  float size = 0;
  std::vector<std::string> lines;
  std::vector<ImVec2> extents;
  ImVec2 block{0, 0};
};
// Fits `text` at `size` into a room `width` x `height`: as it is when it fits; else broken onto
// two lines at the space that keeps it largest, if that beats shrinking it on one line; shrunk
// until the block fits either way.
FittedText fitText(ImFont& font, const std::string& text, float size, float width, float height);

// The ImGui texture of a UI picture (uploaded on first use); null draws the image's shape instead.
using UiTextureLookup = std::function<ImTextureID(const tl::UiTexture&)>;

// Draws on a screen `screenHeight` pixels high; ImGui's units are `pointsPerPixel` pixels.
void paintUi(const tl::Scene& scene, ImDrawList& list, float screenHeight, float pointsPerPixel = 1,
             const UiTextureLookup& textures = {});

}  // namespace desktop
