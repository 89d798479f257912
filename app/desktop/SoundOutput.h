#pragma once
// Sound through SDL2: each frame mixes what the scene's sound sources play (their clip and their
// one-shots, at their pitch and volume, looping or not) into the audio device's queue. Where no
// audio device opens, nothing is heard and nothing else changes.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/audio/MixerLevels.h"
#include "platform/audio/SoundClip.h"

namespace tl {
class Scene;
}

namespace desktop {

struct MixVoice {
  std::shared_ptr<const tl::SoundClip> clip;
  double position = 0;  // seconds into the clip
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

// What the scene's active sources play, each voice at its volume times the player's level for its
// kind (effects or music).
std::vector<MixVoice> voicesOf(const tl::Scene& scene, const tl::MixerLevels& levels);

// Adds `frames` samples at `outputRate` of every voice into `out` (which the caller cleared),
// resampling each clip by its pitch; the sum is clipped to -1..1.
void mixVoices(const std::vector<MixVoice>& voices, int outputRate, float* out, int frames);

class SoundOutput {
 public:
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool hasDevice() const { return device_ != 0; }
  // Takes what sounds at the start of the frame.
  void beginFrame(const tl::Scene& scene);
  // Queues the frame's `seconds` of sound mixed from that start.
  void endFrame(float seconds);
  // Samples queued so far, and the last frame's mix.
  long long samplesQueued() const { return queued_; }
  const std::vector<float>& lastMix() const { return buffer_; }

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::vector<MixVoice> voices_;
  std::vector<float> buffer_;
  double carry_ = 0;  // fractions of a sample left over between frames
  long long queued_ = 0;
};

}  // namespace desktop
