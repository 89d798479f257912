// The first minute of a run from level 1 as the built-in player plays it (it wins level 1 in
// about 37 s and goes on into level 2), heard through the mixer: the
// whole mix, the effects alone and the music alone, each measured. Set TURFLINE_SOUND_CAPTURE to a
// file name to keep the whole mix as a WAV file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "desktop/SoundMixer.h"
#include "desktop/SoundOutput.h"
#include "framework/SoundCues.h"
#include "game/GameRegistration.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/audio/SoundSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "ui/UIManager.h"

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;

// The mix the game had before: every voice added into one mono channel at 44.1 kHz, resampled
// by its pitch with straight-line steps, and the sum cut off at full scale.
int referenceMix(const std::vector<desktop::MixVoice>& voices, float* out, int frames) {
  // Samples are added to what `out` already holds, so the caller passes a zeroed buffer of
  // `frames` mono samples. A voice without samples, volume or forward pitch is skipped.
  for (const desktop::MixVoice& v : voices) {
    if (!v.clip || v.clip->samples.empty() || v.volume <= 0 || v.pitch <= 0) continue;
    const auto& s = v.clip->samples;
    const double count = static_cast<double>(s.size());
    // Source samples to advance per output sample: a 22050 Hz clip at pitch 1 moves 0.5 each time,
    // a 44100 Hz clip at pitch 2 moves 2.
    const double step = v.pitch * static_cast<double>(v.clip->sampleRate) / kRate;
    // The voice's position is in seconds, and from here on it is counted in samples of the clip.
    double at = v.position * v.clip->sampleRate;
    for (int i = 0; i < frames; ++i, at += step) {
      // A one-shot past its end adds nothing more. A loop keeps its overshoot, so 101.5 in a clip
      // of 100 samples goes on at 1.5.
      if (at >= count) {
        if (!v.loop) break;
        at = std::fmod(at, count);
      }
      const size_t k = static_cast<size_t>(at);
      const float frac = static_cast<float>(at - static_cast<double>(k));
      const float a = s[k];
      // The last sample blends towards the first one in a loop and towards silence in a one-shot,
      // which also keeps the read inside the clip.
      const float b = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.0f);
      out[i] += (a + (b - a) * frac) * v.volume;
    }
  }
  int clipped = 0;
  for (int i = 0; i < frames; ++i) {
    // Counted before the clamp, because afterwards an overshoot looks the same as a sample exactly
    // at full scale.
    if (std::abs(out[i]) >= 1.0f) ++clipped;
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
  return clipped;
}

// The floor keeps log10 away from zero, so pure silence reads as -180 dB.
double dB(double rms) { return 20 * std::log10(std::max(rms, 1e-9)); }

// Running level of a stream fed in pieces. `count` is in single floats, so a stereo frame counts
// as two and the RMS covers both channels. Assigning `{}` starts it afresh.
struct Meter {
  double sum = 0;
  size_t count = 0;
  float peak = 0;
  void add(const float* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      sum += static_cast<double>(s[i]) * s[i];
      peak = std::max(peak, std::abs(s[i]));
    }
    count += n;
  }
  double rms() const { return count ? std::sqrt(sum / static_cast<double>(count)) : 0; }
};

void writeWav(const std::string& path, const std::vector<float>& stereo) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  // `stereo` holds interleaved floats for both channels, and each becomes one 16-bit value of two
  // bytes.
  const uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
  f.write("RIFF", 4);
  // The 36 are the header bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for
  // the data chunk's own header.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  // Chunk length, PCM format, two channels, sample rate, bytes per second (44100 * 4 = 176400),
  // bytes per stereo frame, bits per sample.
  u32(16), u16(1), u16(2), u32(kRate), u32(kRate * 4), u16(4), u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float s : stereo) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

// Three mixers follow the same scene in step with the game, and each one's output goes to its own
// meter. The effect voices also go through the reference mix, so old and new loudness come from
// the same sounds.
TEST(LevelSound, Level1sFirstMinuteHasNoClippedSampleAndMusicUnderTheEffectsThroughout) {
  tl::useInMemoryPrefs();
  tl::Engine engine(tl::EngineConfig{1, false});
  game::setUpEngine(engine);
  auto player = game::autoplay::Autoplayer::attach(engine);
  engine.loadScene(1);
  engine.step(kFrame);

  desktop::SoundMixer whole, effects, music;
  ASSERT_TRUE(whole.ok() && effects.ok() && music.ok());
  const tl::MixerLevels full{}, effectsOnly{1, 1, 0, false}, musicOnly{1, 0, 1, false};
  Meter wholeMeter, effectsMeter, musicMeter, referenceMeter;
  std::vector<float> capture, frame, reference;
  int referenceClipped = 0, quietMusicSeconds = 0, seconds = 0, activeSeconds = 0;
  Meter effectsSecond, musicSecond;
  // A frame lasts about 735 samples. The fraction cut off when rounding down is carried into the
  // next frame, so sound and game time do not drift apart.
  double carry = 0;
  // The cues played, over the levels the minute runs through (the player goes on to level 2).
  std::array<int, game::kCueCount> cuesBefore{}, cuesNow{};
  const game::SoundCues* cues = nullptr;
  auto cuesPlayed = [&](game::Cue cue) {
    return cuesBefore[static_cast<size_t>(cue)] + cuesNow[static_cast<size_t>(cue)];
  };
  for (int i = 0; i < 60 * 60; ++i) {
    const tl::Scene& scene = engine.scene();
    // Another level brings another SoundCues object, so the finished level's counts are banked
    // before counting starts again.
    if (const auto* c = scene.findObjectOfType<game::SoundCues>(); c != cues) {
      for (size_t k = 0; k < cuesNow.size(); ++k) cuesBefore[k] += cuesNow[k];
      cuesNow = {};
      cues = c;
    }
    // Voices are read before the step, which may replace the scene. `fx` is kept for the reference
    // mix further down.
    auto all = desktop::voicesOf(scene, full);
    auto fx = desktop::voicesOf(scene, effectsOnly);
    whole.sync(all);
    effects.sync(fx);
    music.sync(desktop::voicesOf(scene, musicOnly));
    engine.step(kFrame);
    // The step may have removed the object `cues` points to, so it is read only if the scene still
    // holds it.
    if (cues && engine.scene().findObjectOfType<game::SoundCues>() == cues)
      for (size_t k = 0; k < cuesNow.size(); ++k) cuesNow[k] = cues->played(static_cast<game::Cue>(k));
    const double want = kFrame * kRate + carry;
    const int n = static_cast<int>(want);
    carry = want - n;
    frame.assign(static_cast<size_t>(n) * 2, 0.0f);
    whole.render(frame.data(), n);
    wholeMeter.add(frame.data(), frame.size());
    // Copied now, because the same buffer is handed to the other two mixers next.
    capture.insert(capture.end(), frame.begin(), frame.end());
    effects.render(frame.data(), n);
    effectsMeter.add(frame.data(), frame.size());
    effectsSecond.add(frame.data(), frame.size());
    music.render(frame.data(), n);
    musicMeter.add(frame.data(), frame.size());
    musicSecond.add(frame.data(), frame.size());
    std::erase_if(fx, [](const desktop::MixVoice& v) { return v.music; });
    reference.assign(static_cast<size_t>(n), 0.0f);
    referenceClipped += referenceMix(fx, reference.data(), n);
    referenceMeter.add(reference.data(), reference.size());
    if ((i + 1) % 60 == 0) {
      ++seconds;
      // Music is heard under the effects when it is no more than 24 dB below them.
      if (effectsSecond.rms() > 1e-3) {
        ++activeSeconds;
        // With effects at -20 dB, for example, the music must reach at least -44 dB.
        if (dB(musicSecond.rms()) < dB(effectsSecond.rms()) - 24) ++quietMusicSeconds;
      }
      // This floor also holds in seconds without effects. One second can fail both checks and
      // count twice, which does no harm as the test accepts only zero.
      if (dB(musicSecond.rms()) < -45) ++quietMusicSeconds;
      effectsSecond = {};
      musicSecond = {};
    }
  }
  std::printf(
      "level 1, first minute: whole mix peak %.3f (%.1f dBFS), RMS %.1f dBFS; effects RMS %.1f dBFS "
      "(before: %.1f dBFS mono, %d clipped samples); music RMS %.1f dBFS; %d of %d seconds with effects\n",
      wholeMeter.peak, dB(wholeMeter.peak), dB(wholeMeter.rms()), dB(effectsMeter.rms()), dB(referenceMeter.rms()),
      referenceClipped, dB(musicMeter.rms()), activeSeconds, seconds);
  if (const char* path = std::getenv("TURFLINE_SOUND_CAPTURE")) writeWav(path, capture);

  EXPECT_LT(wholeMeter.peak, 0.999f) << "no clipped sample";
  EXPECT_GT(activeSeconds, 30) << "the minute is busy with effects";
  // The tolerance of 6 dB is about a factor of two in amplitude, either way.
  EXPECT_NEAR(dB(effectsMeter.rms()), dB(referenceMeter.rms()), 6.0) << "the effects about as loud as before";
  EXPECT_EQ(quietMusicSeconds, 0) << "music sounds, and under the effects, in every second";
  EXPECT_LT(dB(musicMeter.rms()), dB(effectsMeter.rms())) << "music stays beneath the effects";
  EXPECT_GT(cuesPlayed(game::Cue::Hit), 5) << "fighters hit";
  EXPECT_GE(cuesPlayed(game::Cue::Death), 5) << "the walkers and the outpost's guards fall";
  EXPECT_EQ(cuesPlayed(game::Cue::Win), 1) << "level 1 won";
  EXPECT_EQ(cuesPlayed(game::Cue::Lose), 0);
  // The UI state is static and would otherwise carry over into the next test in this process.
  game::UIManager::resetStatics();
}

}  // namespace
