#pragma once
// Sound through SDL2: each frame the scene's sound sources (their clip and their one-shots, at
// their pitch and volume, looping or not) are handed to the mixer, and the frame's length of its
// stereo mix is queued on the audio device. Where no audio device opens, no mixer is made:
// nothing is heard and nothing is paid for it.
#include <SDL.h>

#include <memory>
#include <vector>

#include "SoundMixer.h"
#include "platform/audio/MixerLevels.h"

namespace tl {
class Scene;
}

namespace desktop {

// What the scene's active sources play, each voice at its volume times the player's level for its
// kind (effects or music), placed left or right of the main camera and a little quieter far away.
std::vector<MixVoice> voicesOf(const tl::Scene& scene, const tl::MixerLevels& levels);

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
  // Frames queued so far, and the last frame's mix (interleaved left, right).
  long long framesQueued() const { return queued_; }
  const std::vector<float>& lastMix() const { return buffer_; }

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  std::unique_ptr<SoundMixer> mixer_;
  std::vector<MixVoice> voices_;
  std::vector<float> buffer_;
  double carry_ = 0;  // fractions of a frame left over between frames
  long long queued_ = 0;
};

}  // namespace desktop
