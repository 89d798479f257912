/*
 * Finds the active building once at start and paints its material slots from the unbought or the
 * player's material. onFrame() then waits for the purchase object to go inactive and repaints a
 * single time, with isDeActivatedBuyHouseButton as the latch. colour() does the painting for both
 * and passes over glass, which it knows by material name.
 */
#include "player/PlayerBaseMatController.h"

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace player {

namespace {
constexpr const char* kWall = "House wall (Instance)";
bool isGlass(const std::string& name) { return name == "Glass (Instance)" || name == "Glass.001 (Instance)"; }
}  // namespace

bool PlayerBaseMatController::buttonActive() const {
  auto* button = buyHouseButton.tryGet();
  // An unset purchase object counts as inactive, so the building starts in the player's colours.
  return button && button->activeSelf();
}

void PlayerBaseMatController::onStart() {
  if (auto* parent = buildingModelsParent.tryGet())
    for (tl::GameObject* child : parent->children())
      if (child->activeSelf()) activeBuilding_ = child;
  if (auto* building = activeBuilding_.tryGet()) buildingMeshRenderer = building->getComponent<tl::MeshRenderer>();
  const tl::MaterialPtr& look = buttonActive() ? unBoughtMat : playerMat;
  if (look) colour(*look);
}

void PlayerBaseMatController::onFrame() {
  if (isDeActivatedBuyHouseButton || buttonActive()) return;
  if (playerMat) colour(*playerMat);
  isDeActivatedBuyHouseButton = true;
}

void PlayerBaseMatController::colour(const tl::Material& m) {
  tl::MeshRenderer* renderer = buildingMeshRenderer.tryGet();
  if (!renderer) return;
  const auto slots = renderer->materials();
  for (size_t i = 0; i < slots.size(); ++i) {
    tl::MaterialPtr slot = slots[i];
    if (!slot) continue;
    if (slot->name == kWall && buildingWallMat) {
      // The wall material is a shared asset: the slot takes it and then its own copy of it.
      renderer->setSharedMaterial(static_cast<int>(i), buildingWallMat);
      // The old pointer still refers to the replaced material, so the slot is read again before it
      // is coloured.
      slot = renderer->materials()[i];
      slot->setColor(m.color());
    }
    if (isGlass(slot->name)) continue;
    slot->setColor(m.color());
    slot->setFloat("_Metallic", m.getFloat("_Metallic"));
    slot->setFloat("_Glossiness", m.getFloat("_Glossiness"));
    slot->setColor("_EmissionColor", m.getColor("_EmissionColor"));
  }
}

}  // namespace player
