/*
 * Polls the base every frame; clearing isLootable on release makes later frames return early.
 */
#include "economy/BarrelSystemActivator.h"


namespace game {

void BarrelSystemActivator::onFrame() {
  const auto* base = _conquerBaseContoller.tryGet();
  if (!isLootable || !base || !base->IsConquered()) return;
  isLootable = false;
  if (tl::GameObject* b = barrel.tryGet()) b->setActive(true);
}

}  // namespace game
