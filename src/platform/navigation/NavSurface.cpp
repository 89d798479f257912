/*
 * Turns the surface into world-space geometry: an obstacle box that keeps only yaw, a plane when
 * it has no height, otherwise a box with full rotation.
 */
#include "platform/navigation/NavSurface.h"

namespace tl {

void NavSurface::addTo(NavGeometry& geometry) const {
  const GameObject& o = gameObject();
  Vec3 worldCenter = o.transformPoint(center);
  Vec3 half = glm::abs(size * o.lossyScale()) * 0.5f;
  if (obstacle) {
    geometry.addObstacleBox({worldCenter, half, o.euler().y});
  } else if (half.y <= 0) {
    geometry.addPlane(worldCenter, Vec2(half.x * 2, half.z * 2), o.rotation());
  } else {
    geometry.addBox(worldCenter, half, o.rotation());
  }
}

}  // namespace tl
