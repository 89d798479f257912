/*
 * Tests sound at two levels: SoundMixer alone, fed with voices through sync and asked for samples
 * through render, and SoundOutput, which mixes a scene's sources frame by frame. The helpers make
 * clips with known samples and split the output into channels whose peak and loudness can be
 * measured. Each sync hands over the complete list of voices: a known id goes on playing, and a
 * voice left out ends. SoundOutput is driven in a fixed order: beginFrame, the engine's step,
 * endFrame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "TestSupport.h"
#include "desktop/SoundMixer.h"
#include "desktop/SoundOutput.h"
#include "platform/audio/SoundSource.h"

using namespace testing_support;

namespace {

const std::string kContent = TURFLINE_CONTENT_DIR;
constexpr int kRate = 44100;

// A clip of one steady value: its RMS in the output shows the mixer's gain directly, with no
// waveform to average out. For example, 0.2 s gives 8820 samples.
std::shared_ptr<tl::SoundClip> constant(float value, float seconds) {
  auto clip = std::make_shared<tl::SoundClip>();
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<size_t>(seconds * kRate), value);
  return clip;
}

// Full-scale noise, the loudest thing a clip can hold.
std::shared_ptr<tl::SoundClip> noise(uint32_t seed) {
  auto clip = std::make_shared<tl::SoundClip>();
  clip->sampleRate = kRate;
  for (int i = 0; i < kRate / 2; ++i) {
    // The unsigned arithmetic wraps at 32 bits by design. The top bit picks the sign, and the same
    // seed gives the same noise on every run.
    seed = seed * 1664525u + 1013904223u;
    clip->samples.push_back((seed >> 31) ? 1.0f : -1.0f);
  }
  return clip;
}

struct Stereo {
  std::vector<float> left, right;
  float peak() const {
    float p = 0;
    for (const auto* ch : {&left, &right})
      for (float s : *ch) p = std::max(p, std::abs(s));
    return p;
  }
  static float rms(const std::vector<float>& ch, size_t from = 0, size_t to = SIZE_MAX) {
    // The default end is SIZE_MAX, cut here to the channel's length. An empty range gives 0 and
    // avoids a division by zero.
    to = std::min(to, ch.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(ch[i]) * ch[i];
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
  }
};

Stereo render(desktop::SoundMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  mixer.render(out.data(), frames);
  Stereo s;
  for (int i = 0; i < frames; ++i) {
    // The mixer writes left and right in turn, so frame i sits at 2i and 2i + 1.
    s.left.push_back(out[static_cast<size_t>(i) * 2]);
    s.right.push_back(out[static_cast<size_t>(i) * 2 + 1]);
  }
  return s;
}

desktop::MixVoice voice(std::shared_ptr<const tl::SoundClip> clip, uint64_t id) {
  desktop::MixVoice v;
  v.clip = std::move(clip);
  v.id = id;
  return v;
}

TEST(SoundMixer, PlacesScalesAndPitchesEachVoice) {
  desktop::SoundMixer mixer;
  ASSERT_TRUE(mixer.ok());
  auto clip = constant(0.5f, 0.2f);
  // Level of a centred voice at full volume: the reference for the rest.
  mixer.sync({voice(clip, 1)});
  const Stereo centre = render(mixer, 2205);
  // The first 500 frames are left out, so the way a voice starts does not colour the measured
  // level.
  const float level = Stereo::rms(centre.left, 500);
  ASSERT_GT(level, 0.1f);
  EXPECT_NEAR(Stereo::rms(centre.right, 500), level, level * 0.02f) << "ahead sounds alike on both sides";
  // Clears the mixer so that the next voice is measured alone.
  mixer.sync({});

  struct Case {
    const char* name;
    float volume, pan, pitch;
    float left, right;  // expected levels, relative to the centred voice's; -1: louder than it
  };
  const Case cases[] = {
      {"half volume", 0.5f, 0, 1, 0.5f, 0.5f},
      {"hard left", 1, -1, 1, -1, 0},
      {"hard right", 1, 1, 1, 0, -1},
      {"silent", 0, 0, 1, 0, 0},
  };
  uint64_t id = 10;
  for (const Case& c : cases) {
    // A fresh id each time makes the mixer start a new voice; a reused one could be taken for the
    // old voice going on.
    auto v = voice(clip, ++id);
    v.volume = c.volume;
    v.pan = c.pan;
    v.pitch = c.pitch;
    mixer.sync({v});
    const Stereo s = render(mixer, 2205);
    for (auto [got, want] : {std::pair{Stereo::rms(s.left, 500) / level, c.left}, {Stereo::rms(s.right, 500) / level, c.right}}) {
      // A voice panned fully to one side must be over 1.2 times as loud there as the centred one,
      // and near 0 on the other side.
      if (want < 0) EXPECT_GT(got, 1.2f) << c.name;
      else EXPECT_NEAR(got, want, 0.05f) << c.name;
    }
    mixer.sync({});
  }
  // An octave up, a 0.2 s clip is over in 0.1 s.
  auto fast = voice(clip, 99);
  fast.pitch = 2;
  mixer.sync({fast});
  // The clip has 8820 samples, so at double pitch it ends after 4410 frames. The two ranges below,
  // 500 to 4000 and from 4800 on, keep clear of that moment.
  const Stereo s = render(mixer, 8820);
  EXPECT_GT(Stereo::rms(s.left, 500, 4000), level * 0.9f);
  EXPECT_LT(Stereo::rms(s.left, 4800), level * 0.01f) << "done after half the clip's length";
}

TEST(SoundMixer, AVoiceGoesOnAcrossFramesAndStopsWhenItIsGone) {
  desktop::SoundMixer mixer;
  auto clip = constant(0.5f, 1.0f);
  auto v = voice(clip, 7);
  mixer.sync({v});
  render(mixer, 735);
  EXPECT_EQ(mixer.playing(), 1);
  v.position = 0.9;  // the game's count moves on; the mixer does not start the voice again
  mixer.sync({v});
  const Stereo on = render(mixer, 735);
  EXPECT_GT(Stereo::rms(on.left), 0.1f) << "still sounding 1/60 s in, not restarted at 0.9 s";
  mixer.sync({});
  // The voice stops counting at once, though its sound may still fade; the check below therefore
  // skips the first 200 frames, about 4.5 ms.
  EXPECT_EQ(mixer.playing(), 0);
  const Stereo after = render(mixer, 735);
  EXPECT_LT(Stereo::rms(after.left, 200), 1e-4f) << "silent after a short fade";
}

TEST(SoundMixer, ManyFullScaleVoicesAtOnceNeverClip) {
  desktop::SoundMixer mixer;
  std::vector<desktop::MixVoice> voices;
  for (uint32_t i = 0; i < 48; ++i) {
    auto v = voice(noise(i + 1), i + 1);
    // Spreads the voices over five places from left to right: -1, -0.5, 0, 0.5 and 1. Each has its
    // own seed, so the noises differ.
    v.pan = static_cast<float>(i % 5) * 0.5f - 1.0f;
    voices.push_back(v);
  }
  mixer.sync(voices);
  // A quarter of a second is half the length of the noise clips, so all 48 voices sound
  // throughout.
  const Stereo s = render(mixer, kRate / 4);
  EXPECT_LT(s.peak(), 0.999f) << "the limiter holds the sum under full scale";
  EXPECT_LE(s.peak(), desktop::SoundMixer::kOutputTrim + 1e-3f);
  EXPECT_GT(Stereo::rms(s.left, 2000), 0.05f) << "and it is still loud";
}

// For every track: 0.3 s either side of the loop point, played through the mixer.
TEST(SoundMixer, MusicLoopsWithoutAGapOrAClick) {
  for (const char* track : {"menu", "town1", "town2", "town3"}) {
    SCOPED_TRACE(track);
    auto clip = tl::loadSoundClip(kContent + "/music/" + track + ".ogg");
    ASSERT_EQ(clip->channels, 2);
    ASSERT_GT(clip->length(), 15.0f);
    desktop::SoundMixer mixer;
    auto v = voice(clip, 1);
    v.music = true;
    v.loop = true;
    // Starting 0.3 s before the end and rendering 0.6 s puts the loop point in the middle, around
    // frame 13230 of 26460.
    v.position = clip->length() - 0.3;
    mixer.sync({v});
    const Stereo s = render(mixer, static_cast<int>(0.6 * kRate));
    const size_t seam = static_cast<size_t>(0.3 * kRate);
    for (const auto* ch : {&s.left, &s.right}) {
      size_t quiet = 0, longest = 0;
      float jumpAtSeam = 0, jumpElsewhere = 0;
      for (size_t i = 0; i < ch->size(); ++i) {
        // Counts the current run of samples under 0.001 and starts over at any louder one. The
        // longest run must stay below 441 samples, which is 10 ms.
        quiet = std::abs((*ch)[i]) < 1e-3f ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
        if (i == 0) continue;
        const float jump = std::abs((*ch)[i] - (*ch)[i - 1]);
        // Steps between neighbouring samples within about 50 frames of the loop point are kept
        // apart from the rest. The music's own largest step then serves as the limit, so no fixed
        // threshold has to suit every track.
        float& into = (i + 50 > seam && i < seam + 50) ? jumpAtSeam : jumpElsewhere;
        into = std::max(into, jump);
      }
      EXPECT_LT(longest, static_cast<size_t>(kRate / 100)) << "no silence of 10 ms or more";
      EXPECT_LE(jumpAtSeam, jumpElsewhere) << "the step at the loop point is no bigger than the music's own";
      EXPECT_GT(Stereo::rms(*ch, seam - 4410, seam + 4410), 0.02f) << "the music sounds across the loop point";
    }
  }
}

struct Speaker {
  tl::SoundSource* source = nullptr;
  void build(tl::Scene& s) {
    // The scene owns the source; this pointer is null until build has run and is good only while
    // the scene lives.
    source = &s.createObject("Speaker").addComponent<tl::SoundSource>();
    source->clip = constant(0.5f, 0.1f);
    source->loop = true;
    source->setVolume(0.5f);
  }
};

TEST(SoundOutput, MixesTheScenesSourcesEachFrame) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Speaker speaker;
  tl::Engine engine;
  loadAndStep(engine, [&](tl::Scene& s) { speaker.build(s); });
  desktop::SoundOutput out;
  ASSERT_TRUE(out.hasDevice()) << "the dummy driver opens";
  auto frame = [&] {
    // Sources are looked at before and after the step, so this order has to be kept in every
    // frame.
    out.beginFrame(engine.scene());
    engine.step(kFrame);
    out.endFrame(kFrame);
  };
  frame();
  EXPECT_EQ(out.framesQueued(), 735) << "a sixtieth of a second at 44.1 kHz";
  ASSERT_EQ(out.lastMix().size(), 1470u) << "in stereo";
  EXPECT_FLOAT_EQ(*std::max_element(out.lastMix().begin(), out.lastMix().end()), 0.0f) << "nothing plays yet";
  speaker.source->play();
  // Two frames, so that the one measured is a full frame of sound and not the one in which the
  // voice starts.
  frame();
  frame();
  const std::vector<float>& mix = out.lastMix();
  ASSERT_EQ(mix.size(), 1470u);
  EXPECT_GT(mix[1000], 0.05f);
  // Indices 1000 and 1001 are the left and right samples of the same frame, number 500.
  EXPECT_NEAR(mix[1000], mix[1001], 1e-4f) << "a source with no camera sounds ahead";
  speaker.source->gameObject().setActive(false);
  frame();
  EXPECT_LT(std::abs(out.lastMix()[1000]), 1e-4f) << "an inactive source is silent";
}

TEST(SoundOutput, WithoutAnAudioDeviceNothingIsHeardAndNothingBreaks) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Speaker speaker;
  tl::Engine engine;
  loadAndStep(engine, [&](tl::Scene& s) { speaker.build(s); });
  speaker.source->play();
  {
    // The inner scope destroys the output before the last check, which shows that the source's
    // playing state does not depend on it.
    desktop::SoundOutput out;
    EXPECT_FALSE(out.hasDevice());
    out.beginFrame(engine.scene());
    engine.step(kFrame);
    out.endFrame(kFrame);
    EXPECT_EQ(out.framesQueued(), 0);
  }
  EXPECT_TRUE(speaker.source->isPlaying()) << "playback goes on without a device";
  // Puts the working dummy driver back for tests that run later in this process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
