/*
 * Keeps track of what each source plays and how far it has got. The play calls only record a
 * position, delay and pitch; AudioModule::lateFrame then moves the active sources on by unscaled
 * time, and voices() lists the result with volume and pitch worked out. A source has one main
 * playing, either running or waiting out a delay, plus any number of one-shots. The module
 * advances only sources passed to add, which onEnable and canPlay both do.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/Log.h"

namespace tl {

namespace {
// Summed steps can stop a hair short of the end; within this many seconds they count as there.
constexpr double kEndEpsilon = 1e-6;
}

void SoundSource::onCreate() {
  // A clip that is already set wins over the file name. A file that fails to load is logged and
  // leaves the source without a clip.
  if (clip || clipFile.empty()) return;
  try {
    clip = engine().moduleOrAdd<AudioModule>().clip(clipFile);
  } catch (const EngineError& e) {
    log::error(describe() + ": " + e.what());
  }
}

void SoundSource::onEnable() {
  engine().moduleOrAdd<AudioModule>().add(*this);
  if (playOnAwake) play();
}

void SoundSource::onDisable() { stop(); }

int64_t SoundSource::frame() const { return engine().time().frameCount(); }

void SoundSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

// A new clip ends the main playing and forgets the stored start time. One-shots hold their own
// clips and play on.
void SoundSource::setClip(std::shared_ptr<const SoundClip> newClip) {
  if (newClip == clip) return;
  clip = std::move(newClip);
  playing_ = waiting_ = false;
  position_ = startAt_ = 0;
}

bool SoundSource::canPlay(const std::shared_ptr<const SoundClip>& what, const char* action) {
  if (!isActiveAndEnabled()) {
    log::warning(describe() + ": cannot " + action + (what ? " '" + what->name + "'" : std::string()) +
                 " while the source is inactive or disabled");
    return false;
  }
  if (!what || what->frames() <= 0) {
    log::warning(describe() + ": has no clip to " + action);
    return false;
  }
  engine().moduleOrAdd<AudioModule>().add(*this);
  return true;
}

// The top 24 bits of the hash become a number from -1 to just under 1. With a pitchVariation of
// 0.1, a value of 0.5 gives pitch 1.05.
std::pair<uint64_t, float> SoundSource::newPlaying(const SoundClip& what) {
  const uint64_t id = engine().moduleOrAdd<AudioModule>().nextPlaying();
  if (what.pitchVariation <= 0) return {id, 1.0f};
  // A hash of the playing's number rather than the game's random stream: sound never changes
  // what the game does, and the same run sounds the same.
  uint64_t h = (id + 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  const float unit = static_cast<float>(h >> 40) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  return {id, 1.0f + what.pitchVariation * unit};
}

void SoundSource::play() {
  if (!canPlay(clip, "play")) return;
  std::tie(playId_, playPitch_) = newPlaying(*clip);
  playing_ = true;
  waiting_ = false;
  // A time set while stopped is used for one start only, then cleared.
  position_ = startAt_;
  startAt_ = 0;
  startFrame_ = frame();
}

void SoundSource::playDelayed(float seconds) {
  if (!canPlay(clip, "play")) return;
  std::tie(playId_, playPitch_) = newPlaying(*clip);
  // This replaces a main playing already under way; voices() leaves it out until the delay has
  // passed.
  playing_ = false;
  waiting_ = true;
  delay_ = std::max(0.0f, seconds);
  position_ = startAt_;
  startAt_ = 0;
  startFrame_ = frame();
}

void SoundSource::playOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale) {
  if (!canPlay(oneShot, "play a one-shot of")) return;
  // A one-shot always plays its clip from the start, whatever the source's own position.
  auto [id, variation] = newPlaying(*oneShot);
  oneShots_.push_back(OneShot{Voice{std::move(oneShot), 0.0, std::max(0.0f, volumeScale), false, variation, id}, frame()});
}

void SoundSource::stop() {
  playing_ = waiting_ = false;
  position_ = startAt_ = 0;
  oneShots_.clear();
}

bool SoundSource::isPlaying() const { return playing_ || waiting_ || !oneShots_.empty(); }

float SoundSource::time() const { return static_cast<float>(playing_ || waiting_ ? position_ : startAt_); }

void SoundSource::setTime(float seconds) {
  // Without a clip the range is empty and the time becomes 0.
  double t = std::clamp(static_cast<double>(seconds), 0.0, clip ? static_cast<double>(clip->length()) : 0.0);
  if (playing_ || waiting_) position_ = t;
  else startAt_ = t;
}

std::vector<SoundSource::Voice> SoundSource::voices() const {
  std::vector<Voice> out;
  // A negative pitch counts as 0: the sound stands still rather than running backwards.
  const float rate = std::max(0.0f, pitch);
  if (playing_ && clip) out.push_back(Voice{clip, position_, volume_, loop, rate * playPitch_, playId_});
  for (const OneShot& s : oneShots_)
    out.push_back(Voice{s.voice.clip, s.voice.position, volume_ * s.voice.volume, false, rate * s.voice.pitch, s.voice.id});
  return out;
}

void SoundSource::advance(float seconds) {
  const int64_t now = frame();
  const double rate = std::max(0.0f, pitch);
  // Playback started during this frame sounds from the next frame on.
  if ((playing_ || waiting_) && startFrame_ != now && clip) {
    double step = seconds;
    if (waiting_) {
      delay_ -= step;
      if (delay_ > kEndEpsilon) step = 0;
      else {
        waiting_ = false;
        playing_ = true;
        // The part of the step left after the delay is played at once: with 0.05 s to wait and a
        // step of 0.08, the clip starts 0.03 s in.
        step = -delay_;
      }
    }
    if (playing_) {
      position_ += step * rate * playPitch_;
      double length = clip->length();
      if (position_ + kEndEpsilon >= length) {
        if (loop && length > 0) {
          // Keeps the overshoot, so the loop stays in time: at length 2, position 2.1 becomes 0.1.
          position_ = std::fmod(position_, length);
          // A position just short of the end passes the test above but is unchanged by fmod, so it
          // is moved to the start here.
          if (length - position_ < kEndEpsilon) position_ = 0;
        } else {
          playing_ = false;
          position_ = 0;
        }
      }
    }
  }
  for (OneShot& s : oneShots_)
    if (s.startFrame != now) s.voice.position += seconds * rate * s.voice.pitch;
  std::erase_if(oneShots_, [](const OneShot& s) {
    return s.voice.position + kEndEpsilon >= static_cast<double>(s.voice.clip->length());
  });
}

void AudioModule::add(SoundSource& source) {
  // Sources are added on enabling and again on playing; a second entry would advance one twice per
  // frame.
  for (auto& s : sources_)
    if (s == &source) return;
  sources_.emplace_back(&source);
}

std::shared_ptr<const SoundClip> AudioModule::clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  auto loaded = loadSoundClip(path);
  clips_.emplace(path, loaded);
  return loaded;
}

void AudioModule::lateFrame(float) {
  // Unscaled time is used in place of the argument, so sounds run on while the time scale is 0.
  const float seconds = engine_.time().unscaledDeltaTime();
  std::erase_if(sources_, [](const Ref<SoundSource>& s) { return !s.alive(); });
  for (auto& ref : sources_) {
    SoundSource* s = ref.tryGet();
    // Disabled sources stay listed but do not advance.
    if (s && s->isActiveAndEnabled()) s->advance(seconds);
  }
}

}  // namespace tl
