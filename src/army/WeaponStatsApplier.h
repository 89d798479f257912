#pragma once
// On a weapon model of an army unit: the first time the model is shown, the unit fires with its
// damage and interval, and with its shot sound.
#include <memory>
#include <string>

#include "platform/audio/SoundClipRef.h"
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}  // namespace tl

namespace player {
class PlayerAIController;
}

namespace army {

class WeaponStatsApplier final : public tl::Component {
 public:
  std::string_view typeName() const override { return "WeaponStatsApplier"; }

  // Level data
  tl::Ref<player::PlayerAIController> _playerAIController;
  float timeBetweenAttacks = 1;
  int weaponDamage = 15;

 protected:
  void onStart() override;
};

class WeaponSoundSetter final : public tl::Component {
 public:
  std::string_view typeName() const override { return "WeaponSoundSetter"; }

  // Level data: the shot's sound (loaded from its file with the scene) and the unit's shooting
  // sound source.
  tl::SoundClipRef shootSound;
  tl::Ref<tl::SoundSource> _audioSource;

 protected:
  void onStart() override;
};

}  // namespace army
