/*
 * Waits a frame, gathers the active direct children that are pads, then decides which one can be
 * paid. The result reaches the pads as the current flag or a disabled trigger, which their own
 * onFrame reads later.
 */
#include "army/VehicleButtonsManager.h"

#include "army/VehicleCountUpgradeSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Routine.h"

namespace army {

void VehicleButtonsManager::onStart() { startRoutine(collect(), "CollectVehiclePads"); }

tl::Routine VehicleButtonsManager::collect() {
  co_await tl::nextFrame();
  buttons.clear();
  for (tl::GameObject* child : gameObject().children())
    if (child->activeSelf())
      if (auto* pad = child->getComponent<VehicleCountUpgradeSystem>()) buttons.emplace_back(pad);
  for (size_t i = 0; i < buttons.size(); ++i) {
    VehicleCountUpgradeSystem* pad = buttons[i].tryGet();
    if (!pad) continue;
    // With three pads, indexes 0 and 1 lose their triggers and index 2 becomes current; a lone pad
    // is current at once.
    if (i + 1 == buttons.size()) {
      pad->SetIsCurrentUpgradingButton(true);
    } else if (auto* c = pad->gameObject().getComponent<tl::Collider>()) {
      c->setEnabled(false);
    }
  }
}

}  // namespace army
