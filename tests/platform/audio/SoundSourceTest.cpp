/*
 * Checks sound sources and the clips they play. The source tests start sounds on a short generated
 * tone and step the engine frame by frame, reading isPlaying(), time() and voices() to see when
 * each sound starts, wraps and ends. The clip tests load sound descriptions and music files and
 * check length, samples and error messages. Frames are a sixtieth of a second, so the half-second
 * tone lasts 30 of them, and many tests look at frame 29 and again at frame 30 to pin the end
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "TempDir.h"
#include "TestSupport.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Scene.h"

using namespace testing_support;
using tl::Engine;
using tl::GameObject;
using tl::Scene;
using tl::SoundSource;

namespace {

const std::string kContent = TURFLINE_CONTENT_DIR;

// A half-second tone, exactly 11025 samples.
const char* kHalfSecondTone = R"({"sampleRate": 22050, "layers": [{"wave": "sine", "duration": 0.5}]})";

// One speaker with the tone as its clip, loaded and stepped once. The order of the members
// matters: the folder exists before the tone is written into it and is destroyed after the engine.
struct AudioScene {
  TempDir dir;
  Engine engine;
  GameObject* object = nullptr;
  SoundSource* source = nullptr;
  std::shared_ptr<const tl::SoundClip> tone;
  AudioScene() {
    tone = tl::loadSoundClip(dir.write("tone.sound.json", kHalfSecondTone));
    loadAndStep(engine, [&](Scene& s) {
      object = &s.createObject("Speaker");
      source = &object->addComponent<SoundSource>();
      source->clip = tone;
    });
  }
};

TEST(SoundSource, OneShotReportsPlayingForTheClipLength) {
  AudioScene a;
  ASSERT_FLOAT_EQ(a.tone->length(), 0.5f);
  a.source->setVolume(0.8f);
  a.source->playOneShot(a.tone, 0.5f);
  EXPECT_TRUE(a.source->isPlaying());
  ASSERT_EQ(a.source->voices().size(), 1u);
  // The one-shot's own volume multiplies that of the source: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(a.source->voices()[0].volume, 0.4f);
  a.engine.run(29);
  EXPECT_TRUE(a.source->isPlaying());
  a.engine.step(kFrame);
  EXPECT_FALSE(a.source->isPlaying());
  EXPECT_TRUE(a.source->voices().empty());
}

TEST(SoundSource, OneShotFromAFrameHookSoundsForTheClipLengthFromThatFrame) {
  AudioScene a;
  Probe& probe = a.object->addComponent<Probe>(nullptr, "gun");
  probe.onFrameFn = [&] {
    if (probe.frames == 1) a.source->playOneShot(a.tone);
  };
  a.engine.step(kFrame);
  ASSERT_TRUE(a.source->isPlaying());
  // The frame in which the hook starts the shot takes nothing off its length. If it did, the sound
  // would be over after these 29 frames instead of one later.
  a.engine.run(29);
  EXPECT_TRUE(a.source->isPlaying());
  a.engine.step(kFrame);
  EXPECT_FALSE(a.source->isPlaying());
}

TEST(SoundSource, PlayStartsFromTheSetPositionAndRestartsWhenPlaying) {
  AudioScene a;
  a.source->setTime(0.25f);
  a.source->play();
  EXPECT_FLOAT_EQ(a.source->time(), 0.25f);
  a.engine.run(6);
  // Six frames are 0.1 s, added to the start at 0.25 s.
  EXPECT_NEAR(a.source->time(), 0.35f, 1e-4f);
  a.source->play();
  EXPECT_EQ(a.source->time(), 0.0f);
  // A full 30 frames are needed again, which shows that the second play() restarted the clip. From
  // 0.35 s only nine frames would have been left.
  a.engine.run(29);
  EXPECT_TRUE(a.source->isPlaying());
  a.engine.step(kFrame);
  EXPECT_FALSE(a.source->isPlaying());  // a clip that is not looping ends
  EXPECT_EQ(a.source->time(), 0.0f);
}

TEST(SoundSource, LoopingClipWrapsAndStopEndsEverything) {
  AudioScene a;
  a.source->loop = true;
  a.source->play();
  a.source->playOneShot(a.tone);
  a.engine.run(45);  // 0.75 s
  EXPECT_TRUE(a.source->isPlaying());
  // 0.75 s into a clip of 0.5 s is one full pass and 0.25 s of the next.
  EXPECT_NEAR(a.source->time(), 0.25f, 1e-4f);
  EXPECT_EQ(a.source->voices().size(), 1u);  // the one-shot is over
  // A new one-shot joins the loop so that stop() has both kinds of voice to end.
  a.source->playOneShot(a.tone);
  a.source->stop();
  EXPECT_FALSE(a.source->isPlaying());
  EXPECT_TRUE(a.source->voices().empty());
}

TEST(SoundSource, PlayDelayedWaitsThenPlaysOnRealTime) {
  AudioScene a;
  a.engine.time().setTimeScale(0);  // sound keeps going through a pause of game time
  a.source->playDelayed(0.25f);
  // The wait already counts as playing, although no voice exists until the delay is over.
  EXPECT_TRUE(a.source->isPlaying());
  // Twelve frames are 0.2 s, just short of the delay of 0.25 s.
  a.engine.run(12);
  EXPECT_TRUE(a.source->voices().empty());  // still waiting
  EXPECT_EQ(a.source->time(), 0.0f);
  a.engine.run(9);  // 0.35 s in
  ASSERT_EQ(a.source->voices().size(), 1u);
  // 21 frames are 0.35 s in all. Less the delay of 0.25 s, that leaves 0.1 s of sound.
  EXPECT_NEAR(a.source->time(), 0.1f, 1e-4f);
}

// The length is divided by the pitch: at 2 the tone takes 0.25 s or 15 frames, at 0.5 it takes 1 s
// or 60 frames.
TEST(SoundSource, PitchChangesHowLongAClipSounds) {
  struct Case {
    float pitch;
    int framesUntilDone;
  };
  for (const Case& c : {Case{1, 30}, Case{2, 15}, Case{0.5f, 60}}) {
    SCOPED_TRACE(c.pitch);
    AudioScene a;
    a.source->pitch = c.pitch;
    a.source->play();
    a.engine.run(c.framesUntilDone - 1);
    EXPECT_TRUE(a.source->isPlaying());
    a.engine.step(kFrame);
    EXPECT_FALSE(a.source->isPlaying());
  }
}

TEST(SoundSource, VolumeIsClampedToZeroToOne) {
  AudioScene a;
  for (auto [set, expected] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {4.0f, 1.0f}}) {
    a.source->setVolume(set);
    EXPECT_EQ(a.source->volume(), expected);
  }
  // Fading past zero and back up starts from zero, not from below it.
  a.source->setVolume(0.2f);
  // Zero is reached after about two steps and must hold for the rest. Without the clamp the volume
  // would end near -0.8, and the step back up would still leave it below zero.
  for (int i = 0; i < 10; ++i) a.source->setVolume(a.source->volume() - 0.1f);
  a.source->setVolume(a.source->volume() + 0.1f);
  EXPECT_NEAR(a.source->volume(), 0.1f, 1e-6f);
}

TEST(SoundSource, InactiveSourceDoesNotPlayAndWritesAWarning) {
  AudioScene a;
  a.source->play();
  a.object->setActive(false);
  EXPECT_FALSE(a.source->isPlaying());  // deactivation stops it

  // Capturing starts after the deactivation, so the lines come from the two refused calls. They
  // stay readable after stopCapture() and are cleared at the end to keep them out of later tests.
  tl::log::startCapture();
  a.source->play();
  a.source->playOneShot(a.tone);
  tl::log::stopCapture();
  EXPECT_FALSE(a.source->isPlaying());
  EXPECT_TRUE(tl::log::capturedContains("Speaker:SoundSource: cannot play 'tone'", tl::LogLevel::Warning));
  EXPECT_TRUE(tl::log::capturedContains("cannot play a one-shot of 'tone'", tl::LogLevel::Warning));
  tl::log::clearCaptured();
}

TEST(SoundClip, GameSoundsRenderFromTheirDescriptions) {
  struct Case {
    const char* file;
    float length;
  };
  const Case cases[] = {{"pistol_shot", 0.14f}, {"rifle_shot", 0.34f},        {"mg_shot", 0.09f},
                        {"sniper_shot", 0.8f},  {"cannon_shot", 0.55f},       {"hit", 0.07f},
                        {"death", 0.38f},       {"coin", 0.29f},              {"pay_tick", 0.06f},
                        {"upgrade", 0.67f},     {"capture", 0.64f},           {"win", 1.48f},
                        {"lose", 1.8f},         {"explosion", 1.2f},          {"engine_loop", 1.0f},
                        {"completion_jingle", 0.87f}, {"battle_cry", 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = kContent + "/sounds/" + c.file + ".sound.json";
    auto clip = tl::loadSoundClip(path);
    // The name is the file name without its folder and the whole ".sound.json" ending.
    EXPECT_EQ(clip->name, c.file);
    EXPECT_NEAR(clip->length(), c.length, 1e-3f);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    // The lower bound catches a description that renders to near silence, the upper one samples
    // beyond full scale.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    // Compares sample by sample for exact equality, so even the noise in a sound must come out the
    // same on each load.
    EXPECT_EQ(tl::loadSoundClip(path)->samples, clip->samples);  // the same every time
  }
}

TEST(SoundClip, BadDescriptionsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"layers": [{"wave": "sinus", "duration": 1}]})", "layers[0].wave: unknown wave 'sinus'"},
      {R"({"layers": [{"wave": "sine"}]})", "layers[0].duration: missing"},
      {R"({"layers": [{"wave": "saw", "duration": 1}, {"wave": "noise", "duration": 1, "attack": -1}]})",
       "layers[1].attack: must not be negative"},
      {R"({"layers": [{"wave": "noise", "duration": 1, "lowpass": 0}]})", "layers[0].lowpass: must be in (0, 1]"},
      {R"({"sampleRate": 100, "layers": [{"wave": "sine", "duration": 1}]})", "sampleRate: must be 8000..48000"},
      {R"({"layers": []})", "layers: needs at least one layer"},
      {R"({"pitchVariation": 0.8, "layers": [{"wave": "sine", "duration": 1}]})", "pitchVariation: must be 0..0.5"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string path = dir.write("bad.sound.json", c.text);
    // Loading has to throw an EngineError. Reaching ADD_FAILURE means that the bad description was
    // accepted.
    try {
      tl::loadSoundClip(path);
      ADD_FAILURE() << "loaded";
    } catch (const tl::EngineError& e) {
      std::string what = e.what();
      // The message starts with the path, then gives the field with its layer counted from zero:
      // "layers[1].attack" is in the second layer, after a valid first one.
      EXPECT_NE(what.find(path + ": " + c.message), std::string::npos) << what;
    }
  }
}

TEST(SoundClip, MusicIsCheckedAtLoadAndDecodedOnlyWhenAsked) {
  auto town = tl::loadSoundClip(kContent + "/music/town1.ogg");
  EXPECT_EQ(town->name, "town1");
  EXPECT_EQ(town->channels, 2);
  EXPECT_EQ(town->sampleRate, 44100);
  // With four beats to a bar this is 64 beats of 0.6 s, or 38.4 s, and 38.4 * 44100 = 1693440. Any
  // padding from the encoding would break a seamless loop and this check.
  EXPECT_EQ(town->frames(), 1693440) << "16 bars at 100 beats a minute, to the sample";
  EXPECT_TRUE(town->samples.empty()) << "nothing decoded yet";
  // frames() counts both channels as one, while the decoded data holds a sample for each channel,
  // hence the factor of 2.
  EXPECT_EQ(tl::decodeStream(*town).size(), 1693440u * 2);

  TempDir dir;
  const std::string text = dir.write("notes.ogg", "not music");
  const std::pair<std::string, const char*> bad[] = {{text, "not an Ogg Vorbis file"},
                                                     {dir.path() / "gone.ogg", "file not found"}};
  for (const auto& [path, message] : bad) {
    try {
      tl::loadSoundClip(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const tl::EngineError& e) {
      EXPECT_NE(std::string(e.what()).find(path + ": " + message), std::string::npos) << e.what();
    }
  }
}

TEST(SoundSource, EachPlayingOfAVariedClipHasItsOwnPitchAndTheSameRunRepeatsThem) {
  // Each call builds its own engine, source and clip, so comparing two calls shows that the
  // variation does not depend on what ran before.
  auto pitches = [] {
    TempDir dir;
    auto varied = tl::loadSoundClip(dir.write(
        "shot.sound.json", R"({"pitchVariation": 0.1, "layers": [{"wave": "noise", "duration": 0.2}]})"));
    Engine engine;
    SoundSource* source = nullptr;
    loadAndStep(engine, [&](Scene& s) { source = &s.createObject("Gun").addComponent<SoundSource>(); });
    source->pitch = 2;
    // No frame passes between the shots, so all eight voices are still there to be read.
    for (int i = 0; i < 8; ++i) source->playOneShot(varied);
    std::vector<float> out;
    for (const auto& v : source->voices()) out.push_back(v.pitch);
    return out;
  };
  const std::vector<float> first = pitches();
  ASSERT_EQ(first.size(), 8u);
  std::set<float> distinct(first.begin(), first.end());
  // Asks for six different values out of eight, which leaves room for a chance repeat.
  EXPECT_GE(distinct.size(), 6u) << "repeats vary";
  for (float p : first) {
    // The variation is a share of the source's pitch, not a fixed offset: 0.1 around a pitch of 2
    // gives 1.8 to 2.2.
    EXPECT_GE(p, 2 * 0.9f);
    EXPECT_LE(p, 2 * 1.1f);
  }
  EXPECT_EQ(pitches(), first) << "the same in every run";
}

TEST(SoundSource, ClipFileIsLoadedOnCreationAndSharedPerPath) {
  TempDir dir;
  std::string path = dir.write("tone.sound.json", kHalfSecondTone);
  Engine engine;
  SoundSource *first = nullptr, *second = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    first = &s.createObject("A").addComponent<SoundSource>();
    second = &s.createObject("B").addComponent<SoundSource>();
    // Only the path is set, inside the scene's setup. The clip itself must be there by the time
    // loadAndStep returns.
    first->clipFile = second->clipFile = path;
    first->playOnAwake = true;
  });
  ASSERT_NE(first->clip, nullptr);
  // Comparing shared pointers compares addresses, so this holds only if both sources share one
  // loaded clip, not two equal copies.
  EXPECT_EQ(first->clip, second->clip);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
}

}  // namespace
