/*
 * Prepares a carried gun for the shared drop in LootableGun, which then handles landing and
 * taking.
 */
#include "economy/GunLootController.h"

#include "platform/render/MeshRenderer.h"

namespace game {

void GunLootController::onStart() {
  findLeader();
  _meshRenderer = getComponent<tl::MeshRenderer>();
}

void GunLootController::DropGun() {
  if (dropped_) return;
  dropped_ = true;
  if (!playerChar) findLeader();  // a fighter killed before its gun's first frame
  if (auto* r = getComponent<tl::MeshRenderer>()) r->setEnabled(false);
  if (tl::GameObject* model = gun.tryGet()) model->setActive(true);
  // Leaves the fighter before the hop starts, so the fighter's later movement or removal does not
  // carry the gun along.
  gameObject().setParent(nullptr, true);
  drop(gameObject().position() + tl::Vec3(0, 0.25f, 0));
}

}  // namespace game
