#pragma once
// Mesh filters hold an object's mesh; mesh renderers draw it with one material a slot.
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace tl {

class MeshFilter final : public Component {
 public:
  std::string_view typeName() const override { return "MeshFilter"; }

  PrimitiveShape shape = PrimitiveShape::Box;
  // An authored mesh; when empty the primitive `shape` is used.
  std::shared_ptr<Mesh> sharedMesh;

  // The filter's own mesh, safe to edit: made from `shape`, or copied from the shared mesh on the
  // first request; later requests return the same one.
  Mesh& mesh();
  // The mesh that is drawn (nullptr for shape None with no mesh).
  const Mesh* drawnMesh();

 private:
  std::shared_ptr<Mesh> own_;
};

class MeshRenderer final : public Component {
 public:
  std::string_view typeName() const override { return "MeshRenderer"; }

  bool castShadows = true;

  // The slots as assigned (after the renderer asked for its own copies, those copies).
  const std::vector<MaterialPtr>& sharedMaterials() const { return slots_; }
  MaterialPtr sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }
  void setSharedMaterials(std::vector<MaterialPtr> materials);
  // Puts a shared asset into a slot (the list grows to reach it).
  void setSharedMaterial(int slot, MaterialPtr material);
  // The renderer's own copies: the first request replaces every slot holding a shared asset by
  // a copy named "<asset name> (Instance)"; later requests return the same copies.
  const std::vector<MaterialPtr>& materials();
  MaterialPtr material();

  // Per-renderer overrides: slot -1 is the whole renderer, 0.. one slot.
  void getPropertyBlock(MaterialPropertyBlock& out, int slot = -1) const;
  void setPropertyBlock(const MaterialPropertyBlock& block, int slot = -1);
  // The value a slot is drawn with: the slot's block, then the renderer's block, then the material.
  Vec4 drawnVector(int slot, const std::string& property) const;

  // World-space box around the mesh (a unit box without a mesh filter).
  Bounds bounds() const;
  // Enabled on an active object and inside the main camera's view.
  bool isVisible() const;
  // The same against planes taken once for many renderers.
  bool isVisible(const FrustumPlanes& planes) const { return isActiveAndEnabled() && testPlanesAabb(planes, bounds()); }

 private:
  std::vector<MaterialPtr> slots_;
  std::vector<bool> owned_;
  MaterialPropertyBlock rendererBlock_;
  std::vector<MaterialPropertyBlock> slotBlocks_;
};

}  // namespace tl
