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
// The envelope rises over `attack`, falls to `sustain` over `decay`, holds, and fades out over
// the last `release` seconds of the layer. "lowpass" (0..1) smooths a layer; 1 leaves it as is.
#include <memory>
#include <string>
#include <vector>

namespace tl {

struct SoundClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;
  float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// Renders the clip described in `path`; throws EngineError naming the file and field.
std::shared_ptr<const SoundClip> loadSoundClip(const std::string& path);

}  // namespace tl
