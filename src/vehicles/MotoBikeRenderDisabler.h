#pragma once
// Hides the motorbike while the leader carrying it is not on foot (in the car): while the bike
// has a parent its meshes are drawn exactly when the leader's movement is enabled; a parked bike
// is always drawn.
#include <vector>

#include "platform/scene/Component.h"

namespace tl {
class MeshRenderer;
}

namespace player {
class CharacterMovement;
}

namespace vehicles {

class MotoBikeRenderDisabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MotoBikeRenderDisabler"; }

  bool IsFoundChar() const { return isFoundChar; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void setDrawn(bool drawn);

  tl::Ref<player::CharacterMovement> characterMovement;
  bool isFoundChar = false;
  std::vector<tl::Ref<tl::MeshRenderer>> _meshRenderers;
};

}  // namespace vehicles
