/*
 * Recomputes the arc each frame from the current positions of its two ends, so it follows them as
 * they move. onFrame places the control point and hands the three points to the static
 * samplePoints, which needs no component.
 */
#include "attacks/TrajectoryDrawer.h"

#include "platform/core/Log.h"
#include "platform/render/Effects.h"

namespace attacks {

std::vector<tl::Vec3> TrajectoryDrawer::samplePoints(const tl::Vec3& p1, const tl::Vec3& p2, const tl::Vec3& p3,
                                                     float vertexCount) {
  std::vector<tl::Vec3> points;
  // Written as a negated range so that NaN is refused too.
  if (!(vertexCount > 0 && vertexCount <= kMaxVertexCount)) return points;
  const float step = 1.0f / vertexCount;
  for (float t = 0; t <= 1; t += step) {
    const tl::Vec3 a = glm::mix(p1, p2, t);
    const tl::Vec3 b = glm::mix(p2, p3, t);
    // Blending the two blends gives the quadratic curve. With end heights 0 and control height 2,
    // t = 0.5 gives a = 1, b = 1 and a point at 1, half the control's height.
    points.push_back(glm::mix(a, b, t));
  }
  return points;
}

void TrajectoryDrawer::onFrame() {
  tl::GameObject* from = Point1.tryGet();
  tl::GameObject* to = Point3.tryGet();
  tl::LineStrip* line = linerenderer.tryGet();
  if (!from || !to || !line) return;
  if (!(vertexCount > 0 && vertexCount <= kMaxVertexCount)) {
    if (!warned_)
      tl::log::error("TrajectoryDrawer on '" + gameObject().path() + "': vertexCount " + std::to_string(vertexCount) +
                     " is outside (0, " + std::to_string(static_cast<int>(kMaxVertexCount)) + "], no arc is drawn");
    warned_ = true;
    // Cleared so that an arc from an earlier valid count does not stay on view.
    line->points.clear();
    return;
  }
  const tl::Vec3 p1 = from->position();
  const tl::Vec3 p3 = to->position();
  const tl::Vec3 p2((p1.x + p3.x) / 2, Point2Ypositio, (p1.z + p3.z) / 2);
  if (auto* control = Point2.tryGet()) control->setPosition(p2);
  line->points = samplePoints(p1, p2, p3, vertexCount);
}

}  // namespace attacks
