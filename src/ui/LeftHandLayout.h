#pragma once
// The layout for the left hand: every rectangle of the screen-space canvases (the HUD, the
// joystick's area, the screens) mirrored about the screen's vertical centre line, so the
// joystick's area and the buttons swap sides. Mirroring twice gives the layout back.
namespace tl {
class Rect;
class Scene;
}  // namespace tl

namespace game {

void mirrorHorizontally(tl::Rect& rect);
// Mirrors every rectangle under the scene's overlay and camera-space canvases (world-space
// canvases stay where they are in the world). Returns how many were mirrored.
int mirrorScreenLayout(tl::Scene& scene);

}  // namespace game
