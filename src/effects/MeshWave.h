#pragma once
// Waves the mesh of its object (water, flag cloth): every frame each vertex of the mesh as it was
// on the first frame rises by sin(t * speed + x + y + z) * scale and is pushed along Z by a wind
// noise that walks with `windSpeed`; the normals are recomputed. Edits the object's own mesh.
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace tl {
class Mesh;
class MeshFilter;
}  // namespace tl

namespace effects {

class MeshWave final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MeshWave"; }

  // Level data
  float scale = 0.1f;
  float speed = 1;
  float noiseStrength = 1;
  float windSpeed = 1.5f;
  float noiseWalk = 1;

  const std::vector<tl::Vec3>& BaseHeight() const { return baseHeight; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<tl::MeshFilter> filter_;
  tl::Mesh* mesh = nullptr;
  std::vector<tl::Vec3> baseHeight;
  bool captured_ = false;
  float time_ = 0;
};

}  // namespace effects
