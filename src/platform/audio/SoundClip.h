#pragma once
// Sound clips are synthesised from a short description rather than recorded: layers of simple
// waves and noise, each with a start, a length, a frequency sweep and an envelope, mixed and
// rendered to mono float samples when the clip is loaded.
//
// File format:
//   { "sampleRate": 22050, "volume": 0.9, "length": 0.4,
//     "layers": [ { "wave": "noise", "start": 0, "duration": 0.3, "volume": 0.8,
//                   "frequency": 440, "frequencyEnd": 110, "lowpass": 0.2, "seed": 7,
//                   "attack": 0.002, "decay": 0.1, "sustain": 0.3, "release": 0.1 } ] }
// Waves: sine, square, saw, triangle, noise. "length" defaults to the end of the last layer.
// "pitchVariation" (0..0.5, default 0) lets each playing vary its pitch by up to that fraction,
// so that a shot fired many times in a row does not sound the same each time.
// The envelope rises over `attack`, falls to `sustain` over `decay`, holds, and fades out over
// the last `release` seconds of the layer. "lowpass" (0..1) smooths a layer; 1 leaves it as is.
//
// Music is an Ogg Vorbis file (*.ogg). Loading one reads only its header (rate, channels,
// length); the samples are decoded by the mixer when it first plays the clip, so a run without
// sound never decodes music.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

struct SoundClip {
  std::string name;
  int sampleRate = 22050;
  int channels = 1;
  // Interleaved by channel. Synthesised clips are rendered at load; a music file leaves this empty
  // and names its file in `streamFile`, with its length in `streamFrames`.
  std::vector<float> samples;
  std::string streamFile;
  int64_t streamFrames = 0;
  float pitchVariation = 0;

  int64_t frames() const {
    return streamFile.empty() ? static_cast<int64_t>(samples.size()) / std::max(1, channels) : streamFrames;
  }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate); }
};

// The clip in `path`: a *.sound.json description rendered now, or a *.ogg file whose header is
// read now; throws EngineError naming the file and field (or what is wrong with the file).
std::shared_ptr<const SoundClip> loadSoundClip(const std::string& path);
// True for the file names loadSoundClip reads.
bool isSoundClipFile(const std::string& path);

// Decodes a music clip's file to interleaved float samples; throws EngineError when it cannot.
std::vector<float> decodeStream(const SoundClip& clip);

}  // namespace tl
