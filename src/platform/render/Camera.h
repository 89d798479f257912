#pragma once
// Cameras and lights. A camera looks along its object's forward (+Z), with +X to the right of the
// picture and Y up. The main camera is the enabled Camera on the first active object tagged
// "MainCamera"; the scene is searched again only after its hierarchy changed.
#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Bounds.h"
#include "platform/scene/Component.h"

namespace tl {

class Camera final : public Component {
 public:
  std::string_view typeName() const override { return "Camera"; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool depthTexture = false;  // the scene's depth is kept for shaders that read it
  Color background{0.19f, 0.30f, 0.47f, 1.0f};

  static Camera* main(const Scene& scene);

  // Width over height of the screen the camera draws to.
  float aspect() const;
  // Pixels (origin bottom-left) and depth in world units along the camera's forward; a point
  // behind the camera gets a negative depth.
  Vec3 worldToScreenPoint(const Vec3& world) const;
  FrustumPlanes frustumPlanes() const;
  // World to camera space (camera space keeps the game's frame: +Z ahead).
  glm::mat4 viewMatrix() const;
  // Camera space to clip space, for a renderer with a right-handed clip convention: the depth
  // axis is flipped once here.
  glm::mat4 projectionMatrix() const;
};

enum class LightType { Directional };
enum class ShadowMode { None, Hard, Soft };

class Light final : public Component {
 public:
  std::string_view typeName() const override { return "Light"; }
  LightType type = LightType::Directional;
  Color color{1, 0.96f, 0.84f, 1};
  float intensity = 1.0f;
  ShadowMode shadows = ShadowMode::Soft;
  // The light travels along its object's forward.
  Vec3 direction() const { return gameObject().forward(); }
};

}  // namespace tl
