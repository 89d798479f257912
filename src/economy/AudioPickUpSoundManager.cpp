/*
 * Binds the weapon sound to a static hook in onCreate and caches the object's sound source in a
 * static in onStart. Both play methods stay silent while that source or their clip is absent.
 */
#include "economy/AudioPickUpSoundManager.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/Engine.h"

namespace game {

StaticHook<void()> AudioPickUpSoundManager::PlaySound;
tl::Ref<tl::SoundSource> AudioPickUpSoundManager::audio_;

namespace {
const bool registered = [] {
  tl::statics::registerReset("AudioPickUpSoundManager", [] {
    AudioPickUpSoundManager::PlaySound.reset([] {});
  });
  return true;
}();
}  // namespace

void AudioPickUpSoundManager::onCreate() {
  // Resetting before the add keeps a handler of an earlier manager from being raised along with
  // this one.
  PlaySound.reset([] {});
  PlaySound.add(this, &AudioPickUpSoundManager::PlayPickUpWeaponSound);
}

void AudioPickUpSoundManager::onStart() { audio_ = getComponent<tl::SoundSource>(); }

void AudioPickUpSoundManager::PlayPickUpWeaponSound() {
  if (auto* a = audio_.tryGet(); a && pickupWeaponSound) a->playOneShot(pickupWeaponSound, 0.5f);
}

void AudioPickUpSoundManager::PlayPickUpMoneySound() {
  auto* a = audio_.tryGet();
  if (!a || a->isPlaying() || !pickupMoneySound) return;
  a->setTime(0.5f);
  a->playOneShot(pickupMoneySound, 0.5f);
}

}  // namespace game
