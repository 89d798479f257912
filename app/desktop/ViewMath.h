#pragma once
// Camera matrices in the game's left-handed frame (Y up, +Z forward, +X right): the view looks
// along the camera's +Z, and the projection keeps +X to the right of the screen.
#include <glm/glm.hpp>

#include "platform/core/MathUtil.h"

namespace desktop {

struct CameraView {
  tl::Vec3 position{0.0f};
  tl::Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
};

glm::mat4 viewMatrix(const CameraView& camera);
glm::mat4 projectionMatrix(const CameraView& camera, float aspect);
// Model matrix of a world pose.
glm::mat4 modelMatrix(const tl::Vec3& position, const tl::Quat& rotation, const tl::Vec3& scale);
// Pixel position (origin top-left) of a world point, and whether it is in front of the camera.
bool worldToPixel(const CameraView& camera, float width, float height, const tl::Vec3& world, tl::Vec2& pixel);

}  // namespace desktop
