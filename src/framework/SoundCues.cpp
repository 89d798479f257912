/*
 * Routes a cue from the static Play to the cue player that started last, which plays the clip and
 * counts it.
 */
#include "framework/SoundCues.h"

#include "platform/audio/SoundSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace game {

namespace {
tl::Ref<SoundCues> current;
const bool registered = [] {
  tl::statics::registerReset("SoundCues", [] { current = {}; });
  return true;
}();
}  // namespace

void SoundCues::onStart() {
  current = tl::Ref<SoundCues>(this);
  source_ = getComponent<tl::SoundSource>();
}

void SoundCues::Play(Cue cue) {
  if (SoundCues* cues = current.tryGet()) cues->play(cue);
}

void SoundCues::play(Cue cue) {
  const size_t i = static_cast<size_t>(cue);
  tl::SoundSource* source = source_.tryGet();
  // This check comes before the hit timer, so a hit that cannot sound does not use up the
  // interval.
  if (!source || !clips[i] || !isActiveAndEnabled()) return;
  if (cue == Cue::Hit) {
    const double now = engine().time().unscaledTime();
    // A dropped hit leaves lastHit_ alone: with 0.08 s, after a hit at 1.00 one at 1.05 is dropped
    // and one at 1.10 sounds.
    if (lastHit_ >= 0 && now - lastHit_ < hitInterval) return;
    lastHit_ = now;
  }
  const float volume = cue == Cue::Hit ? hitVolume : cue == Cue::Death ? deathVolume : 1.0f;
  source->playOneShot(clips[i], volume);
  ++played_[i];
}

}  // namespace game
