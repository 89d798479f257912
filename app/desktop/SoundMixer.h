#pragma once
// The game's mixer: every voice that sounds (a clip at a volume, a pitch and a place) is played by
// an OpenAL Soft source on a loopback device, which mixes them in floating point into a stereo
// stream that the caller asks for a frame's worth at a time. The device's output limiter keeps
// the sum under full scale however many voices play at once; music plays at its own volume
// beneath the effects. Nothing here knows where the stream goes (SDL's audio device, a file).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/SoundClip.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace desktop {

struct MixVoice {
  std::shared_ptr<const tl::SoundClip> clip;
  double position = 0;  // seconds into the clip
  float volume = 1;     // the source's volume times the player's level for its kind
  float pitch = 1;
  bool loop = false;
  uint64_t id = 0;  // one playing of the clip: a new id starts the clip anew
  bool music = false;
  // Where it sounds from the listener: -1 far left, 0 ahead, 1 far right; music ignores it.
  float pan = 0;
};

class SoundMixer {
 public:
  // Stereo at `rate` frames a second; `maxVoices` sources at most (the quietest wait their turn).
  explicit SoundMixer(int rate = 44100, int maxVoices = 96);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  bool ok() const { return context_ != nullptr; }
  int rate() const { return rate_; }
  // Starts the voices that are new, updates the ones that go on and stops the ones that are gone.
  void sync(const std::vector<MixVoice>& voices);
  // Writes `frames` stereo frames (interleaved left, right) of the mix to `out`.
  void render(float* out, int frames);
  // How many voices sound now.
  int playing() const { return static_cast<int>(playing_.size()); }

  // The level the whole mix is trimmed to after the limiter: a little under full scale, so that
  // no sample ever reaches it.
  static constexpr float kOutputTrim = 0.89f;  // -1 dB
  static constexpr float kAheadCompensation = 1.41f;  // +3 dB

 private:
  struct Playing {
    unsigned source = 0;
    const tl::SoundClip* clip = nullptr;
  };
  struct Buffer {
    std::weak_ptr<const tl::SoundClip> clip;
    unsigned buffer = 0;
  };
  unsigned bufferFor(const std::shared_ptr<const tl::SoundClip>& clip);
  void place(unsigned source, const MixVoice& v);
  void release(Playing& p);
  void dropUnusedBuffers();

  int rate_;
  int maxVoices_;
  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  std::map<uint64_t, Playing> playing_;
  std::vector<unsigned> idle_;
  std::map<const tl::SoundClip*, Buffer> buffers_;
  int syncs_ = 0;
};

}  // namespace desktop
