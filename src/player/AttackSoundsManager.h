#pragma once
// The army's battle cries: one of them, picked at random, plays when the attack is ordered.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClipRef.h"
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}  // namespace tl

namespace player {

class AttackSoundsManager final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AttackSoundsManager"; }

  // Level data
  std::vector<tl::SoundClipRef> audioClips;
  tl::Ref<tl::SoundSource> audioSource;

  void PlayAttackSounds();
  int criesPlayed() const { return criesPlayed_; }

 private:
  int criesPlayed_ = 0;
};

}  // namespace player
