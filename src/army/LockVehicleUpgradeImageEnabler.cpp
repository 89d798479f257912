/*
 * Compares the spawner's rank count with the threshold in onStart and again in onFrame.
 */
#include "army/LockVehicleUpgradeImageEnabler.h"

#include "army/UnitSpawnController.h"

namespace army {

void LockVehicleUpgradeImageEnabler::onStart() {
  if (tl::GameObject* root = gameObject().root()) _spawnController = root->getComponent<UnitSpawnController>();
  check();
}

void LockVehicleUpgradeImageEnabler::onFrame() { check(); }

void LockVehicleUpgradeImageEnabler::check() {
  auto* spawner = dynamic_cast<UnitSpawnController*>(_spawnController.tryGet());
  // With rankLvlUnlock at 6 the lock goes at rank count 5, as 5 > 4.
  if (spawner && spawner->UpgradeCountTime() > rankLvlUnlock - 2) gameObject().setActive(false);
}

}  // namespace army
