#pragma once
// The pick-up sounds, played from the main camera's sound source: money (once per playback, so a
// burst of dollars sounds once) and weapons (raised through the static hook PlaySound by the gun
// pick-ups).
#include <memory>
#include <string>

#include "framework/StaticHook.h"
#include "platform/audio/SoundClipRef.h"
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}  // namespace tl

namespace game {

class AudioPickUpSoundManager final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AudioPickUpSoundManager"; }

  tl::SoundClipRef pickupMoneySound, pickupWeaponSound;

  // Plays the weapon pick-up sound of the level's manager.
  static StaticHook<void()> PlaySound;
  // The sound source of the level's manager's object, or nullptr.
  static tl::SoundSource* audio() { return audio_.tryGet(); }

  void PlayPickUpMoneySound();
  void PlayPickUpWeaponSound();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  static tl::Ref<tl::SoundSource> audio_;
};

}  // namespace game
