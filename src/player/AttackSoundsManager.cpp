/*
 * Plays one randomly drawn battle cry through the sound source, or logs a warning when it has no
 * source or no clips.
 */
#include "player/AttackSoundsManager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace player {

void AttackSoundsManager::PlayAttackSounds() {
  tl::SoundSource* source = audioSource.tryGet();
  if (!source || audioClips.empty()) {
    tl::log::warning(gameObject().path() + ": AttackSoundsManager has " + (source ? "no audioClips" : "no audioSource") + "; no battle cry");
    return;
  }
  const auto& clip = audioClips[static_cast<size_t>(engine().random().range(0, static_cast<int>(audioClips.size())))];
  // loadCries stores null for an empty file; drawing one plays nothing and is not counted.
  if (!clip) return;
  source->playOneShot(clip, 1.0f);
  ++criesPlayed_;
}

}  // namespace player
