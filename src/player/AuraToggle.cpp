/*
 * On the leader's entry, finds the aura, keeps it and its collider for later entries, and sets
 * both and the regeneration from isOn.
 */
#include "player/AuraToggle.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "player/AuraBuffDisabler.h"
#include "player/PlayerHealth.h"

namespace player {

bool AuraToggle::findAura(const tl::GameObject& leader) {
  if (aura) return true;
  const AuraBuffDisabler* holder = leader.getComponentInChildren<AuraBuffDisabler>(true);
  if (!holder || holder->gameObject().childCount() == 0) {
    tl::log::warning(gameObject().path() + ": AuraToggle: the leader " + leader.path() +
                     " has no aura holder (AuraBuffDisabler) with the aura as its first child");
    return false;
  }
  aura = holder->gameObject().child(0);
  _collider = aura->getComponent<tl::Collider>();
  return true;
}

void AuraToggle::onTriggerEnter(tl::Collider& other) {
  tl::GameObject& leader = other.gameObject();
  // The tag is tested first, so other visitors never start the search or cause its warning.
  if (!leader.compareTag("PlayerLeader") || !findAura(leader)) return;
  aura->setActive(isOn);
  // The collider is optional; without one only the aura object is switched.
  if (tl::Collider* c = _collider.tryGet()) c->setEnabled(isOn);
  if (auto* health = leader.getComponent<PlayerHealth>())
    health->setHpRegeneration(isOn ? kRegenerationAuraOn : kRegenerationAuraOff);
}

}  // namespace player
