#pragma once
// The sounds of what happens to the fighters and the level as a whole: a hit, a fighter falling,
// a barracks taken, the level won or lost. Game code calls SoundCues::Play(cue); the level's
// cue player (one, on the main camera) plays the cue's clip as a one-shot on its own sound
// source. Hits come thick in a fight: one sounds at most every `hitInterval` seconds.
#include <array>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
struct SoundClip;
}  // namespace tl

namespace game {

enum class Cue { Hit, Death, Capture, Win, Lose };
constexpr int kCueCount = 5;

class SoundCues final : public tl::Component {
 public:
  std::string_view typeName() const override { return "SoundCues"; }

  // Level data: a clip per cue (none: the cue is silent); hits and falls play below full volume.
  std::array<std::string, kCueCount> clipFiles;
  std::array<std::shared_ptr<const tl::SoundClip>, kCueCount> clips;
  float hitVolume = 0.5f;
  float deathVolume = 0.7f;
  float hitInterval = 0.08f;

  // Plays `cue` on the level's cue player, if the level has one.
  static void Play(Cue cue);
  int played(Cue cue) const { return played_[static_cast<size_t>(cue)]; }

 protected:
  void onStart() override;

 private:
  void play(Cue cue);
  tl::Ref<tl::SoundSource> source_;
  std::array<int, kCueCount> played_{};
  double lastHit_ = -1;
};

}  // namespace game
