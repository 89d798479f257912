#pragma once
// Feeders of the curved-world bend of a shared material: every frame they write the bend's centre
// (the local position of `Center`) and its strength into the material, so every renderer drawing
// with it bends around that point. `RoundMesh` bends along `Direction`; `RoundMeshV2` bends across
// the ground and starts `Offset` units away from the centre.
#include <string>

#include "platform/render/MaterialRef.h"
#include "platform/scene/Component.h"

namespace effects {

class RoundMesh final : public tl::Component {
 public:
  std::string_view typeName() const override { return "RoundMesh"; }

  // Level data
  tl::Ref<tl::GameObject> Center;
  tl::MaterialRef Material;
  float Power = 0;
  tl::Vec3 Direction{0.0f};

 protected:
  void onFrame() override;
};

class RoundMeshV2 final : public tl::Component {
 public:
  std::string_view typeName() const override { return "RoundMeshV2"; }

  // Level data
  tl::Ref<tl::GameObject> Center;
  tl::MaterialRef Material;
  float Power = 0;
  float Offset = 0;

 protected:
  void onFrame() override;
};

}  // namespace effects
