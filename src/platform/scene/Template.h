#pragma once
// Spawn templates: a named recipe for an object subtree. Each copy is built fresh, so references
// inside a template always point at the copy's own parts.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"

namespace tl {

class GameObject;
class Scene;

struct Template {
  std::string name;
  // Creates the subtree in `scene` (no hook runs while it builds) and returns its root.
  std::function<GameObject&(Scene&)> build;
  // The rotation the template itself carries, used by copies made "with the template's rotation".
  Quat rotation{1, 0, 0, 0};
};

using TemplateRef = std::shared_ptr<const Template>;

// A copy of `t` as a root object at `position` with `rotation` (or under `parent`, keeping that
// world pose). Creation and enable hooks of its active objects run inside the call; the caller may
// then reparent it and set fields before its start, which comes at the next start phase.
GameObject& instantiate(Scene& scene, const Template& t, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
GameObject& instantiate(Scene& scene, const Template& t, const Vec3& position);
GameObject& instantiateWithTemplateRotation(Scene& scene, const Template& t, const Vec3& position,
                                            GameObject* parent = nullptr);

}  // namespace tl
