/*
 * Makes copies of templates; the shorter forms fill in a rotation and pass on to the first, which
 * hands the build function to the scene.
 */
#include "platform/scene/Template.h"

#include "platform/core/Error.h"
#include "platform/scene/Scene.h"

namespace tl {

GameObject& instantiate(Scene& scene, const Template& t, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
  // Checked here so that the error names the template, which calling an empty function would not.
  if (!t.build) throw EngineError("template '" + t.name + "' has nothing to build");
  return scene.instantiate(t.build, position, rotation, parent);
}

GameObject& instantiate(Scene& scene, const Template& t, const Vec3& position) {
  return instantiate(scene, t, position, math::identity());
}

GameObject& instantiateWithTemplateRotation(Scene& scene, const Template& t, const Vec3& position,
                                            GameObject* parent) {
  return instantiate(scene, t, position, t.rotation, parent);
}

}  // namespace tl
