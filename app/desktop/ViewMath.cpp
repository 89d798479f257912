/*
 * Builds the view, projection and model matrices, and chains the first two to place a world point
 * on screen. Depth maps to -1..1, OpenGL's default clip range.
 */
#include "ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

glm::mat4 viewMatrix(const CameraView& camera) {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  return glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraView& camera, float aspect) {
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearPlane, camera.farPlane);
}

glm::mat4 modelMatrix(const tl::Vec3& position, const tl::Quat& rotation, const tl::Vec3& scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

bool worldToPixel(const CameraView& camera, float width, float height, const tl::Vec3& world, tl::Vec2& pixel) {
  glm::vec4 clip = projectionMatrix(camera, width / height) * viewMatrix(camera) * glm::vec4(world, 1.0f);
  // Here w is the distance along the camera's forward axis; refusing it before the divide leaves
  // `pixel` untouched.
  if (clip.w <= 1e-6f) return false;
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // At 800 x 600, ndc (0, 0) gives (400, 300), and ndc y = 1 gives row 0.
  pixel = {(ndc.x * 0.5f + 0.5f) * width, (1.0f - (ndc.y * 0.5f + 0.5f)) * height};
  return true;
}

}  // namespace desktop
