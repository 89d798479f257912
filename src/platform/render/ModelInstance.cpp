/*
 * Builds one child object for each part of a loaded model. Parts are taken in order, which puts a
 * parent's object in `made` before its children look it up by index.
 */
#include "platform/render/ModelInstance.h"

#include <map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/scene/Scene.h"

namespace tl {

void ModelInstance::onCreate() {
  // The count doubles as a guard, so a second call does not make the parts again.
  if (!model || partsMade_ > 0) return;
  std::map<std::string, MaterialPtr> materials;
  std::vector<GameObject*> made;
  made.reserve(model->parts.size());
  for (const ModelPart& part : model->parts) {
    GameObject* parent = part.parent < 0 ? &gameObject() : made[static_cast<size_t>(part.parent)];
    GameObject& o = scene().createObject(part.name, parent);
    o.setLocalPosition(part.position);
    o.setLocalRotation(part.rotation);
    o.setLocalScale(part.scale);
    if (part.mesh) {
      o.addComponent<MeshFilter>().sharedMesh = part.mesh;
      // Shared by name within this instance only, as the map is local. The first part using a name
      // decides the colour.
      MaterialPtr& material = materials[part.materialName];
      if (!material) {
        material = std::make_shared<Material>(part.materialName.empty() ? "Model" : part.materialName);
        material->setColor(part.color);
      }
      auto& renderer = o.addComponent<MeshRenderer>();
      renderer.setSharedMaterial(0, material);
      renderer.castShadows = castShadows;
    }
    made.push_back(&o);
  }
  partsMade_ = static_cast<int>(made.size());
}

}  // namespace tl
