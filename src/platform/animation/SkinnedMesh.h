#pragma once
// The skeleton binding of a character mesh: the bone objects in binding order and the root bone.
// It is binding data for authoring and import (the jointed figures are posed part by part, and
// drawing does not deform by it).
#include <vector>

#include "platform/scene/Component.h"

namespace tl {

class SkinnedMesh final : public Component {
 public:
  std::string_view typeName() const override { return "SkinnedMesh"; }

  std::vector<Ref<GameObject>> bones;
  Ref<GameObject> rootBone;
};

}  // namespace tl
