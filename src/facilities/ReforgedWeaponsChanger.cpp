/*
 * Swaps a unit's weapon model against one object of the pile. The childCount test comes before the
 * flag is set, so a unit meeting an empty pile stays unflagged and can be served on a later entry.
 */
#include "facilities/ReforgedWeaponsChanger.h"

#include "facilities/ReforgeWeaponUpgradeController.h"
#include "facilities/ReforgeableWeapons.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace facilities {

void ReforgedWeaponsChanger::onTriggerEnter(tl::Collider& other) {
  if (!other.gameObject().compareTag("Player") || gameObject().childCount() == 0) return;
  auto* handler = other.gameObject().getComponentInChildren<ReforgeableWeapons>();
  if (!handler || handler->IsTakenWeapon()) return;
  handler->SetIsTakenWeapon(true);
  const ReforgeWeaponUpgradeController* up = _reforgeWeaponUpgradeController.tryGet();
  const int level = up ? up->WeaponLvl() : ReforgeWeaponUpgradeController::kStartWeaponLvl;
  const auto& models = handler->Weapons();
  // Models are indexed by level directly, so a level past the end of the list hides them all.
  for (size_t i = 0; i < models.size(); ++i)
    if (tl::GameObject* m = models[i].tryGet()) m->setActive(static_cast<int>(i) == level);
  tl::GameObject* top = gameObject().child(gameObject().childCount() - 1);
  scene().destroy(*top);
}

}  // namespace facilities
