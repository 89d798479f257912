/*
 * Copies the level-data values into the unit's AI and sound source once, at start; an unset
 * reference or clip leaves the target's own settings in place.
 */
#include "army/WeaponStatsApplier.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/Engine.h"
#include "player/PlayerAIController.h"

namespace army {

void WeaponStatsApplier::onStart() {
  player::PlayerAIController* ai = _playerAIController.tryGet();
  if (!ai) return;
  ai->setTimeBetweenAttacks(timeBetweenAttacks);
  ai->setDamage(weaponDamage);
}

void WeaponSoundSetter::onStart() {
  tl::SoundSource* source = _audioSource.tryGet();
  if (source && shootSound) source->setClip(shootSound);
}

}  // namespace army
