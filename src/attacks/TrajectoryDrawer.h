#pragma once
// The aiming arc of a rocket strike: a quadratic curve from the launcher end to the target end
// through a control point halfway between them on the ground plane at a fixed height, drawn as a
// line of sample points every frame.
#include <vector>

#include "platform/scene/Component.h"

namespace tl {
class LineStrip;
}

namespace attacks {

class TrajectoryDrawer final : public tl::Component {
 public:
  std::string_view typeName() const override { return "TrajectoryDrawer"; }

  // Level data
  tl::Ref<tl::GameObject> Point1;  // the launcher end
  tl::Ref<tl::GameObject> Point2;  // the control point, placed every frame
  tl::Ref<tl::GameObject> Point3;  // the target end
  tl::Ref<tl::LineStrip> linerenderer;
  float vertexCount = 12;          // steps along the curve; at most kMaxVertexCount
  float Point2Ypositio = 2;        // the control point's height

  static constexpr float kMaxVertexCount = 1000;

  // The curve's points for t = 0, 1/vertexCount, ... while t <= 1, t summed in single precision
  // (12 gives 13 points, the last just short of the end; 10 gives 10). Empty for a vertexCount
  // outside (0, kMaxVertexCount].
  static std::vector<tl::Vec3> samplePoints(const tl::Vec3& p1, const tl::Vec3& p2, const tl::Vec3& p3, float vertexCount);

 protected:
  void onFrame() override;

 private:
  bool warned_ = false;
};

}  // namespace attacks
