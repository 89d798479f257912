#pragma once
// Colours the player's base building: in the unbought look while its purchase object is active,
// in the player's colours from then on. Glass keeps its own look; the house wall slot takes the
// wall material in the chosen colour.
#include "platform/render/MaterialRef.h"
#include "platform/scene/Component.h"

namespace tl {
class MeshRenderer;
}

namespace player {

class PlayerBaseMatController : public tl::Component {
 public:
  std::string_view typeName() const override { return "PlayerBaseMatController"; }

  // Data
  tl::MaterialRef playerMat, unBoughtMat, buildingWallMat;
  tl::Ref<tl::GameObject> buildingModelsParent;
  tl::Ref<tl::GameObject> buyHouseButton;
  bool isDeActivatedBuyHouseButton = false;

  tl::GameObject* activeBuilding() const { return activeBuilding_.tryGet(); }
  // Colours every slot of the active building's renderer after `material`.
  void colour(const tl::Material& material);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  bool buttonActive() const;
  tl::Ref<tl::GameObject> activeBuilding_;
  tl::Ref<tl::MeshRenderer> buildingMeshRenderer;  // the building may go before this
};

}  // namespace player
