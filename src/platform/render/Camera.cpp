#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace tl {

bool testPlanesAabb(const FrustumPlanes& planes, const Bounds& box) {
  for (const Plane& p : planes) {
    // The corner furthest along the plane's normal.
    Vec3 far = box.center + Vec3(p.normal.x >= 0 ? box.extents.x : -box.extents.x,
                                 p.normal.y >= 0 ? box.extents.y : -box.extents.y,
                                 p.normal.z >= 0 ? box.extents.z : -box.extents.z);
    if (p.signedDistance(far) < 0) return false;
  }
  return true;
}

Camera* Camera::main(const Scene& scene) {
  // Billboards and labels ask every frame: the scene is searched again only after a change that
  // can move the answer (a handle to a destroyed camera is dead, never dangling).
  if (scene.mainCameraRevision_ != scene.hierarchyRevision_) {
    scene.mainCamera_ = nullptr;
    for (GameObject* o : scene.findAllWithTag("MainCamera")) {
      if (!o->activeInHierarchy()) continue;
      if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) {
        scene.mainCamera_ = c;
        break;
      }
    }
    scene.mainCameraRevision_ = scene.hierarchyRevision_;
  }
  return static_cast<Camera*>(scene.mainCamera_.tryGet());
}

float Camera::aspect() const {
  Vec2 screen = Input::of(engine()).screenSize();
  return screen.x / screen.y;
}

glm::mat4 Camera::viewMatrix() const {
  glm::mat4 world = glm::translate(glm::mat4(1.0f), gameObject().position()) * glm::mat4_cast(gameObject().rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  // Camera space keeps +Z ahead; the clip convention of the renderer looks down -Z.
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1));
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip) * flip;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  Vec3 local = glm::inverse(gameObject().rotation()) * (world - gameObject().position());
  Vec2 screen = Input::of(engine()).screenSize();
  float f = 1.0f / std::tan(glm::radians(fieldOfView) * 0.5f);
  float z = local.z;
  // Points on the camera plane have no image; keep the numbers finite.
  float w = std::fabs(z) < 1e-6f ? 1e-6f : z;
  float ndcX = local.x * f / (aspect() * w);
  float ndcY = local.y * f / w;
  return {(ndcX + 1) * 0.5f * screen.x, (ndcY + 1) * 0.5f * screen.y, z};
}

FrustumPlanes Camera::frustumPlanes() const {
  const GameObject& o = gameObject();
  Quat rot = o.rotation();
  Vec3 pos = o.position();
  float halfV = glm::radians(fieldOfView) * 0.5f;
  float halfH = std::atan(std::tan(halfV) * aspect());
  // Inward normals in camera space.
  Vec3 normals[4] = {{std::cos(halfH), 0, std::sin(halfH)},
                     {-std::cos(halfH), 0, std::sin(halfH)},
                     {0, std::cos(halfV), std::sin(halfV)},
                     {0, -std::cos(halfV), std::sin(halfV)}};
  FrustumPlanes planes;
  for (int i = 0; i < 4; ++i) {
    Vec3 n = rot * normals[i];
    planes[i] = {n, -glm::dot(n, pos)};
  }
  Vec3 fwd = rot * math::kForward;
  planes[4] = {fwd, -glm::dot(fwd, pos + fwd * nearClip)};
  planes[5] = {-fwd, glm::dot(fwd, pos + fwd * farClip)};
  return planes;
}

}  // namespace tl
