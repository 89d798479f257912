/*
 * Checks the sound path at two levels: mixVoices turns voices into samples in a plain buffer, and
 * SoundOutput gathers a scene's sources and mixes them frame by frame. A ramp clip makes each
 * output value tell which sample was read, while a constant clip makes volume and silence easy to
 * see. SoundOutput is driven in a fixed order: beginFrame with the scene, an engine step, then
 * endFrame with the frame's time. SDL's driver is chosen through an environment variable, set
 * before the output is created.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"
#include "desktop/SoundOutput.h"
#include "platform/audio/SoundSource.h"

using namespace testing_support;

namespace {

// A clip of 10 samples at 10 Hz whose sample i is i / 10.
std::shared_ptr<tl::SoundClip> ramp() {
  auto clip = std::make_shared<tl::SoundClip>();
  clip->sampleRate = 10;
  for (int i = 0; i < 10; ++i) clip->samples.push_back(static_cast<float>(i) / 10.0f);
  return clip;
}

TEST(SoundMix, VoicesAreResampledByPitchScaledAndLooped) {
  auto clip = ramp();
  struct Case {
    const char* name;
    // The clip lasts one second, so 0.2 starts at sample 2 and 0.8 at sample 8.
    double position;
    float volume, pitch;
    bool loop;
    std::vector<float> expected;  // 4 samples at 10 Hz
  };
  // The steps can be traced by hand. At pitch 0.5 the reads fall at samples 0, 0.5, 1 and 1.5,
  // giving 0.05 halfway between 0 and 0.1. From 0.8 the reads are samples 8 and 9, after which a
  // loop goes on with samples 0 and 1 and a one-off gives zeros.
  const std::vector<Case> cases = {
      {"plain", 0.2, 1, 1, false, {0.2f, 0.3f, 0.4f, 0.5f}},
      {"an octave up reads twice as fast", 0.0, 1, 2, false, {0.0f, 0.2f, 0.4f, 0.6f}},
      {"half pitch interpolates", 0.0, 1, 0.5f, false, {0.0f, 0.05f, 0.1f, 0.15f}},
      {"volume scales", 0.2, 0.5f, 1, false, {0.1f, 0.15f, 0.2f, 0.25f}},
      {"a loop wraps to the start", 0.8, 1, 1, true, {0.8f, 0.9f, 0.0f, 0.1f}},
      {"a one-off ends in silence", 0.8, 1, 1, false, {0.8f, 0.9f, 0.0f, 0.0f}},
      {"zero pitch is silent", 0.2, 1, 0, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<float> out(4, 0.0f);
    desktop::mixVoices({desktop::MixVoice{clip, c.position, c.volume, c.pitch, c.loop}}, 10, out.data(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-4f) << c.name << " sample " << i;
  }
  std::vector<float> loud(1, 0.0f);
  // Three voices at sample 9 add up to 3 * 0.9 = 2.7, well over the limit of 1.
  std::vector<desktop::MixVoice> three(3, desktop::MixVoice{clip, 0.9, 1, 1, false});
  desktop::mixVoices(three, 10, loud.data(), 1);
  EXPECT_FLOAT_EQ(loud[0], 1.0f) << "the sum is clipped";
}

// A looping source with a constant clip of 0.5 at volume 0.5, so it mixes to 0.25 wherever in the
// clip a frame starts. The clip lasts 4410 / 44100 = 0.1 seconds, and `source` is null until
// build() has run.
struct Speaker {
  tl::SoundSource* source = nullptr;
  void build(tl::Scene& s) {
    source = &s.createObject("Speaker").addComponent<tl::SoundSource>();
    auto clip = std::make_shared<tl::SoundClip>();
    clip->sampleRate = 44100;
    clip->samples.assign(4410, 0.5f);
    source->clip = clip;
    source->loop = true;
    source->setVolume(0.5f);
  }
};

TEST(SoundOutput, MixesTheScenesSourcesEachFrame) {
  // SDL reads the driver's name when audio starts up, so this must come before the SoundOutput is
  // made.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Speaker speaker;
  tl::Engine engine;
  loadAndStep(engine, [&](tl::Scene& s) { speaker.build(s); });
  desktop::SoundOutput out;
  ASSERT_TRUE(out.hasDevice()) << "the dummy driver opens";
  auto frame = [&] {
    out.beginFrame(engine.scene());
    engine.step(kFrame);
    out.endFrame(kFrame);
  };
  frame();
  // 44100 / 60 = 735; silence is queued as well, since nothing is playing at this point.
  EXPECT_EQ(out.samplesQueued(), 735) << "a sixtieth of a second at 44.1 kHz";
  EXPECT_FLOAT_EQ(out.lastMix().front(), 0.0f) << "nothing plays yet";
  speaker.source->play();
  frame();
  frame();
  ASSERT_FALSE(out.lastMix().empty());
  EXPECT_FLOAT_EQ(out.lastMix().front(), 0.25f);
  // The first and the last sample are both checked, so a frame filled only in part would fail.
  EXPECT_FLOAT_EQ(out.lastMix().back(), 0.25f);
  speaker.source->gameObject().setActive(false);
  frame();
  EXPECT_FLOAT_EQ(out.lastMix().front(), 0.0f) << "an inactive source is silent";
}

TEST(SoundOutput, WithoutAnAudioDeviceNothingIsHeardAndNothingBreaks) {
  // SDL has no driver by this name, so no device can be opened, whatever the machine has.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Speaker speaker;
  tl::Engine engine;
  loadAndStep(engine, [&](tl::Scene& s) { speaker.build(s); });
  speaker.source->play();
  {
    // The inner scope destroys the output before the last check, so the source is seen to play on
    // after it is gone.
    desktop::SoundOutput out;
    EXPECT_FALSE(out.hasDevice());
    out.beginFrame(engine.scene());
    engine.step(kFrame);
    out.endFrame(kFrame);
    EXPECT_EQ(out.samplesQueued(), 0);
  }
  EXPECT_TRUE(speaker.source->isPlaying()) << "playback goes on without a device";
  // The variable belongs to the whole process, so the dummy driver is put back for tests that run
  // later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
