/*
 * Decides which mesh and materials an object is drawn with, and where its bounds lie in the world.
 * Both components start from shared assets and make private copies only on request: the filter
 * keeps one in `own_`, the renderer swaps copies into its slots and marks them in `owned_`.
 * Visibility follows from the filter's drawn mesh, whose box is moved into world space and tested
 * against the camera's planes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Error.h"
#include "platform/render/Camera.h"

namespace tl {

Mesh& MeshFilter::mesh() {
  if (!own_) {
    if (sharedMesh) {
      own_ = std::make_shared<Mesh>(*sharedMesh);
      own_->name = sharedMesh->name + " (Instance)";
    } else {
      own_ = Mesh::primitive(shape);
    }
  }
  return *own_;
}

const Mesh* MeshFilter::drawnMesh() {
  // Once the filter has its own mesh, that one wins over `sharedMesh`.
  if (own_ || sharedMesh) return own_ ? own_.get() : sharedMesh.get();
  if (shape == PrimitiveShape::None) return nullptr;
  return &mesh();
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
  slots_ = std::move(materials);
  owned_.assign(slots_.size(), false);
}

void MeshRenderer::setSharedMaterial(int slot, MaterialPtr material) {
  if (slot < 0) throw EngineError("material slot " + std::to_string(slot) + " of " + describe() + " does not exist");
  if (static_cast<size_t>(slot) >= slots_.size()) {
    // Setting slot 2 on an empty list leaves slots 0 and 1 null. `owned_` must grow alongside, as
    // materials() indexes both.
    slots_.resize(slot + 1);
    owned_.resize(slot + 1, false);
  }
  slots_[slot] = std::move(material);
  // Marks the slot as shared again, so the next materials() call copies the new material instead
  // of handing out the asset itself.
  owned_[slot] = false;
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    // Null slots stay null and unowned, so a material assigned later is still copied.
    if (owned_[i] || !slots_[i]) continue;
    slots_[i] = slots_[i]->clone(slots_[i]->name + " (Instance)");
    owned_[i] = true;
  }
  return slots_;
}

MaterialPtr MeshRenderer::material() {
  const auto& m = materials();
  return m.empty() ? nullptr : m.front();
}

void MeshRenderer::getPropertyBlock(MaterialPropertyBlock& out, int slot) const {
  if (slot < 0) {
    out = rendererBlock_;
    return;
  }
  out = static_cast<size_t>(slot) < slotBlocks_.size() ? slotBlocks_[slot] : MaterialPropertyBlock{};
}

void MeshRenderer::setPropertyBlock(const MaterialPropertyBlock& block, int slot) {
  if (slot < 0) {
    rendererBlock_ = block;
    return;
  }
  // Blocks are kept apart from the material slots, so an override may be set before its slot has a
  // material.
  if (static_cast<size_t>(slot) >= slotBlocks_.size()) slotBlocks_.resize(slot + 1);
  slotBlocks_[slot] = block;
}

Vec4 MeshRenderer::drawnVector(int slot, const std::string& property) const {
  if (slot >= 0 && static_cast<size_t>(slot) < slotBlocks_.size() && slotBlocks_[slot].hasVector(property))
    return slotBlocks_[slot].getVector(property);
  if (rendererBlock_.hasVector(property)) return rendererBlock_.getVector(property);
  if (slot >= 0 && static_cast<size_t>(slot) < slots_.size() && slots_[slot]) return slots_[slot]->getVector(property);
  return Vec4(0.0f);
}

Bounds MeshRenderer::bounds() const {
  Bounds local{Vec3(0.0f), Vec3(0.5f)};
  if (MeshFilter* f = getComponent<MeshFilter>())
    if (const Mesh* m = f->drawnMesh()) local = m->bounds();
  const GameObject& o = gameObject();
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    // The three bits of `i` pick the signs: i = 5 gives +X, -Y, +Z. All eight corners are needed
    // because after a rotation any of them may be the outermost.
    Vec3 corner = local.center + Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * local.extents;
    Vec3 w = o.transformPoint(corner);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Bounds::fromMinMax(lo, hi);
}

bool MeshRenderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  Camera* cam = Camera::main(scene());
  // Without a main camera nothing counts as visible.
  return cam && testPlanesAabb(cam->frustumPlanes(), bounds());
}

}  // namespace tl
