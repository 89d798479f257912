/*
 * Writes the bend settings into the shared material each frame, so a moving centre or a changed
 * strength takes effect without further calls.
 */
#include "effects/RoundMesh.h"

namespace effects {

namespace {
tl::Vec4 centreOf(const tl::Ref<tl::GameObject>& center) {
  const tl::GameObject* c = center.tryGet();
  // Without a centre object the origin is written as the centre.
  const tl::Vec3 p = c ? c->localPosition() : tl::Vec3(0.0f);
  return tl::Vec4(p.x, p.y, p.z, 0);
}
}  // namespace

void RoundMesh::onFrame() {
  if (!Material) return;
  Material->setVector("_Center", centreOf(Center));
  Material->setVector("_Direction", tl::Vec4(Direction.x, Direction.y, Direction.z, 0));
  Material->setFloat("_Power", Power);
}

void RoundMeshV2::onFrame() {
  if (!Material) return;
  Material->setVector("_Center", centreOf(Center));
  Material->setFloat("_Power", Power);
  Material->setFloat("_Offset", Offset);
}

}  // namespace effects
