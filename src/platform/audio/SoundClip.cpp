/*
 * Renders a sound description to float samples. Every layer is read and checked first, because the
 * default length is the latest layer end and the buffer is sized from it. Each layer is then added
 * into that one buffer, and the sum is scaled by the clip's volume and clamped. Paths that end in
 * .ogg go to loadOggClip instead, which leaves the samples empty.
 */
#include "platform/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/core/JsonReader.h"

namespace tl {

namespace {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Layer {
  Wave wave = Wave::Sine;
  float start = 0, duration = 0, volume = 1;
  float frequency = 440, frequencyEnd = 440;
  float attack = 0, decay = 0, sustain = 1, release = 0;
  float lowpass = 1;
  uint32_t seed = 1;
};

Wave parseWave(const JsonReader& r) {
  std::string w = r.asString();
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  if (w == "noise") return Wave::Noise;
  r.fail("unknown wave '" + w + "' (sine, square, saw, triangle, noise)");
}

// Callers pass fallbacks that are not negative, so a negative value must come from the file and
// the key named in the error exists.
float nonNegative(const JsonReader& layer, const char* key, float fallback) {
  float v = layer.getFloat(key, fallback);
  if (v < 0) layer[key].fail("must not be negative");
  return v;
}

Layer readLayer(const JsonReader& r) {
  Layer l;
  l.wave = parseWave(r["wave"]);
  l.start = nonNegative(r, "start", 0);
  l.duration = r["duration"].asFloat();
  if (l.duration <= 0) r["duration"].fail("must be above 0");
  l.volume = nonNegative(r, "volume", 1);
  l.frequency = nonNegative(r, "frequency", 440);
  // Defaults to the start frequency, which gives a steady pitch.
  l.frequencyEnd = nonNegative(r, "frequencyEnd", l.frequency);
  l.attack = nonNegative(r, "attack", 0);
  l.decay = nonNegative(r, "decay", 0);
  l.sustain = nonNegative(r, "sustain", 1);
  l.release = nonNegative(r, "release", 0);
  l.lowpass = r.getFloat("lowpass", 1);
  if (l.lowpass <= 0 || l.lowpass > 1) r["lowpass"].fail("must be in (0, 1]");
  l.seed = static_cast<uint32_t>(r.getInt("seed", 1));
  return l;
}

// With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 gives 1 - 0.5 * 0.05 / 0.1 = 0.75. A zero
// attack or decay is never divided by, since its branch cannot be entered.
float envelope(const Layer& l, float t) {
  float level;
  if (t < l.attack) level = t / l.attack;
  else if (t < l.attack + l.decay) level = 1 + (l.sustain - 1) * (t - l.attack) / l.decay;
  else level = l.sustain;
  // The release scales whatever stage is running. If it is longer than the layer, the layer starts
  // below full level: duration 0.2 with release 0.4 begins at half.
  float untilEnd = l.duration - t;
  if (l.release > 0 && untilEnd < l.release) level *= std::max(0.0f, untilEnd / l.release);
  return level;
}

void render(const Layer& l, int sampleRate, std::vector<float>& out) {
  constexpr double twoPi = 2 * std::numbers::pi;
  size_t first = static_cast<size_t>(std::lround(l.start * static_cast<float>(sampleRate)));
  size_t count = static_cast<size_t>(std::lround(l.duration * static_cast<float>(sampleRate)));
  // Counted in cycles and kept in 0..1. Adding up small steps keeps the wave unbroken while the
  // frequency sweeps.
  double phase = 0;
  uint32_t noise = l.seed * 2654435761u + 1;
  float smoothed = 0;
  // The second test cuts off the part of a layer that runs past an explicit "length".
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    float f = l.frequency + (l.frequencyEnd - l.frequency) * (t / l.duration);
    phase += f / sampleRate;
    phase -= std::floor(phase);
    float v = 0;
    switch (l.wave) {
      case Wave::Sine: v = static_cast<float>(std::sin(twoPi * phase)); break;
      case Wave::Square: v = phase < 0.5 ? 1.0f : -1.0f; break;
      case Wave::Saw: v = static_cast<float>(2 * phase - 1); break;
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
      case Wave::Triangle: v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); break;
      case Wave::Noise:
        // Unsigned overflow wraps by definition, so a seed gives the same noise each time. The top
        // 24 bits are scaled to -1..1; the layer's frequency plays no part.
        noise = noise * 1664525u + 1013904223u;
        v = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
        break;
    }
    // Moves a fixed share of the way to the new value: with lowpass 0.2, a jump from 0 to 1 gives
    // 0.2, then 0.36.
    smoothed += (v - smoothed) * l.lowpass;
    out[first + i] += smoothed * l.volume * envelope(l, t);
  }
}

}  // namespace

// Defined in OggStream.cpp and declared by hand here, so the two signatures must be kept the same.
std::shared_ptr<const SoundClip> loadOggClip(const std::string& path);

bool isSoundClipFile(const std::string& path) {
  auto endsWith = [&](const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
  };
  return endsWith(".sound.json") || endsWith(".ogg");
}

std::shared_ptr<const SoundClip> loadSoundClip(const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) return loadOggClip(path);
  JsonReader root = JsonReader::open(path);
  auto clip = std::make_shared<SoundClip>();
  // The first stem drops ".json" and the second ".sound", so shot.sound.json is named "shot".
  clip->name = std::filesystem::path(path).stem().stem().string();
  clip->sampleRate = root.getInt("sampleRate", 22050);
  if (clip->sampleRate < 8000 || clip->sampleRate > 48000) root["sampleRate"].fail("must be 8000..48000");
  float volume = root.getFloat("volume", 1);
  clip->pitchVariation = root.getFloat("pitchVariation", 0);
  if (clip->pitchVariation < 0 || clip->pitchVariation > 0.5f) root["pitchVariation"].fail("must be 0..0.5");
  JsonReader layersReader = root["layers"];
  if (layersReader.size() == 0) layersReader.fail("needs at least one layer");
  std::vector<Layer> layers;
  float end = 0;
  for (size_t i = 0; i < layersReader.size(); ++i) {
    layers.push_back(readLayer(layersReader[i]));
    end = std::max(end, layers.back().start + layers.back().duration);
  }
  float length = root.has("length") ? root["length"].asFloat() : end;
  if (length <= 0 || length > 30) root["length"].fail("must be above 0 and at most 30 seconds");
  clip->samples.assign(static_cast<size_t>(std::lround(length * static_cast<float>(clip->sampleRate))), 0.0f);
  for (const Layer& l : layers) render(l, clip->sampleRate, clip->samples);
  // Clamping waits until all layers are mixed: two peaks of 0.8 at volume 0.5 come to 0.8 and are
  // not cut.
  for (float& s : clip->samples) s = std::clamp(s * volume, -1.0f, 1.0f);
  return clip;
}

}  // namespace tl
