// The player's settings in the window on level 1: the volumes reach the mixer, the frame cap
// paces the window, remapped keys move the leader, and keys and gamepad buttons press the
// on-screen buttons and open the pause menu.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestLevels.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "desktop/FramePacer.h"
#include "desktop/SoundOutput.h"
#include "platform/audio/SoundSource.h"
#include "platform/prefs/PrefsStore.h"
#include "services/GameSettings.h"

using namespace testing_support;

namespace {

// Checks the volumes twice: first as voicesOf computes them from given levels, then in the samples
// SoundOutput mixes from the process-wide levels.
TEST(PlayerSettingsMixer, EveryVoiceIsScaledByTheLevelOfItsKind) {
  // The dummy driver opens without sound hardware. It has to be chosen before SoundOutput opens
  // its device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  tl::Engine engine;
  tl::SoundSource *effect = nullptr, *music = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto clip = std::make_shared<tl::SoundClip>();
    clip->sampleRate = 44100;
    // 4410 samples at 44100 Hz last 0.1 s, so the sources must loop to sound through all the
    // frames below.
    clip->samples.assign(4410, 0.5f);
    // Walks over the addresses of the two pointers, so the body can both fill each one in and tell
    // which it is.
    for (tl::SoundSource** source : {&effect, &music}) {
      *source = &s.createObject(source == &effect ? "Effect" : "Music").addComponent<tl::SoundSource>();
      (*source)->clip = clip;
      (*source)->loop = true;
    }
    // This flag is what sets the two sources apart: same clip, same looping, but another level
    // applies.
    music->music = true;
  });
  effect->play();
  music->play();
  engine.step(kFrame);
  struct Case {
    const char* name;
    tl::MixerLevels levels;
    float effect, music;
  };
  // The levels are master, effects, music and mute. In the third case the effect plays at 1 * 0.2
  // = 0.2 and the music at 1 * 0.7 = 0.7.
  const Case cases[] = {{"full", {1, 1, 1, false}, 1, 1},
                        {"master halves both", {0.5f, 1, 1, false}, 0.5f, 0.5f},
                        {"effects and music apart", {1, 0.2f, 0.7f, false}, 0.2f, 0.7f},
                        {"mute silences all", {1, 1, 1, true}, 0, 0}};
  for (const Case& c : cases) {
    auto voices = desktop::voicesOf(engine.scene(), c.levels);
    ASSERT_EQ(voices.size(), 2u);
    // The voices are expected in the order the sources were created, effect first.
    EXPECT_FLOAT_EQ(voices[0].volume, c.effect) << c.name;
    EXPECT_FLOAT_EQ(voices[1].volume, c.music) << c.name;
  }
  // The mix the device is given follows the process's levels within two frames.
  desktop::SoundOutput out;
  ASSERT_TRUE(out.hasDevice());
  auto levelAfterChange = [&](tl::MixerLevels levels) {
    tl::mixerLevels() = levels;
    for (int frame = 0; frame < 2; ++frame) {
      out.beginFrame(engine.scene());
      engine.step(kFrame);
      out.endFrame(kFrame);
    }
    // A frame of 1/60 s at 44100 Hz is 735 stereo pairs, so 1470 samples. Index 1468 is the left
    // sample of the last pair, where a glide has had the longest time to finish.
    EXPECT_EQ(out.lastMix().size(), 1470u);
    // A change glides in over a frame or so (no zipper noise) and holds after that.
    return out.lastMix().size() == 1470u ? out.lastMix()[1468] : 0.0f;
  };
  // With the music at 0 this is the effect alone at full level, the reference for the checks that
  // follow.
  const float effectsOnly = levelAfterChange({1, 1, 0, false});
  ASSERT_GT(effectsOnly, 0.05f);
  // Master and effects multiply: 0.5 * 0.4 leaves a fifth of the reference.
  EXPECT_NEAR(levelAfterChange({0.5f, 0.4f, 0.0f, false}), effectsOnly * 0.5f * 0.4f, 1e-3f);
  EXPECT_NEAR(levelAfterChange({1, 0, 1, false}), effectsOnly, 1e-3f) << "the music alone, as loud as the effects were";
  EXPECT_NEAR(levelAfterChange({1, 1, 1, true}), 0.0f, 1e-4f) << "muted";
  // The levels belong to the process, so they are reset for the tests that run after this one.
  tl::mixerLevels() = {};
}

TEST(PlayerSettingsPacer, TheFrameCapSetsTheFrameLength) {
  using namespace std::chrono;
  const auto start = desktop::FramePacer::Clock::now();
  for (auto [cap, rate] : {std::pair{"30", 30}, std::pair{"60", 60}, std::pair{"120", 120}}) {
    EXPECT_EQ(desktop::FramePacer::capRate(cap), rate);
    // A cap of 30 must put the deadline 1/30 s, about 0.0333 s, after the start. The tolerance
    // leaves room for rounding to clock ticks.
    EXPECT_NEAR(duration<double>(desktop::FramePacer::deadline(start, rate) - start).count(), 1.0 / rate, 1e-6) << cap;
  }
  EXPECT_EQ(desktop::FramePacer::capRate("none"), 0) << "no cap: the window is not paced";
}

// Level 1 in a small window, on a fresh saved state and the default settings.
class PlayerSettingsWindow : public ::testing::Test {
 protected:
  // The in-memory store and the default settings come first, so the engine and session start from
  // known values and not from a player's saved ones. The session is created before the level
  // loads, and three frames let the level get going. A skip returns at once and leaves `session`
  // null.
  void SetUp() override {
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.error();
    tl::useInMemoryPrefs();
    services::useDefaultSettings();
    game::setUpEngine(engine);
    session = std::make_unique<desktop::DesktopSession>(engine, smallWindow(360, 640));
    engine.loadScene(1);
    for (int i = 0; i < 3; ++i) frame();
  }
  // The settings are shared by the process, so a test's changes must not reach the next one.
  void TearDown() override { services::useDefaultSettings(); }
  // A failed assertion here leaves only this helper; the calling test runs on.
  void frame() { ASSERT_TRUE(session->frame(kFrame)); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  static void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    // Symbol and scancode are both filled in, so code that reads either one sees the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // Queues the press and the release together, so both are waiting when the next frame reads its
  // events.
  static void pushPad(SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.button = static_cast<Uint8>(button);
      e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
    }
  }
  tl::Vec3 leader() { return engine.scene().findWithTag("PlayerLeader")->position(); }
  // How far the leader goes while `key` is held for half a second.
  float walkWith(SDL_Keycode key) {
    const tl::Vec3 from = leader();
    pushKey(SDL_KEYDOWN, key);
    frames(30);
    pushKey(SDL_KEYUP, key);
    // Ten more frames let the leader come to rest, so the next walk starts from a standstill. The
    // distance returned includes this part.
    frames(10);
    return glm::length(leader() - from);
  }
  bool panelOpen() {
    tl::GameObject* panel = nullptr;
    // The `true` makes the visit include inactive objects; without it a closed panel would not be
    // found. A panel that does not exist also counts as closed.
    engine.scene().visit([&](tl::GameObject& o) { if (o.path() == "UI/HUD/Settings/Panel") panel = &o; }, true);
    return panel && panel->activeSelf();
  }

  // Members are destroyed in reverse order: the session first, then the engine it was given, then
  // the display. Reordering them would take the engine or display away from a live session.
  XvfbDisplay xvfb;
  tl::Engine engine;
  std::unique_ptr<desktop::DesktopSession> session;
};

TEST_F(PlayerSettingsWindow, RemappedMovementKeysMoveTheLeaderAndTheOldOnesNoLonger) {
  EXPECT_GT(walkWith(SDLK_w), 0.5f) << "W moves the leader as shipped";
  ASSERT_TRUE(services::settings().set("keys.up", "I"));
  // Settings are changed directly in the service; one frame lets the session take the new value
  // up.
  frame();
  EXPECT_LT(walkWith(SDLK_w), 0.05f) << "W is no movement key any more";
  EXPECT_GT(walkWith(SDLK_i), 0.5f);
}

TEST_F(PlayerSettingsWindow, KeysAndGamepadButtonsPressTheOnScreenButtonsAndPause) {
  ASSERT_FALSE(panelOpen());
  pushKey(SDL_KEYDOWN, SDLK_o);
  pushKey(SDL_KEYUP, SDLK_o);
  frames(2);
  EXPECT_TRUE(panelOpen()) << "O opens the settings panel as its button does";
  pushPad(SDL_CONTROLLER_BUTTON_BACK);
  frames(2);
  EXPECT_FALSE(panelOpen()) << "the pad's back button presses it again";

  // The clock is compared for exact equality below: while paused, game time must not advance at
  // all.
  const double before = engine.time().time();
  pushPad(SDL_CONTROLLER_BUTTON_START);
  frames(3);
  EXPECT_TRUE(session->paused());
  EXPECT_EQ(engine.time().time(), before);
  pushPad(SDL_CONTROLLER_BUTTON_START);
  frame();
  EXPECT_FALSE(session->paused());

  // Rebound, the old button does nothing and the new one pauses.
  ASSERT_TRUE(services::settings().set("pad.pause", "y"));
  frame();
  pushPad(SDL_CONTROLLER_BUTTON_START);
  frames(2);
  EXPECT_FALSE(session->paused());
  pushPad(SDL_CONTROLLER_BUTTON_Y);
  frames(2);
  EXPECT_TRUE(session->paused());
}

TEST_F(PlayerSettingsWindow, TheFrameCapAndDisplayOptionsApplyAtOnce) {
  EXPECT_EQ(session->frameCap(), 60);
  // "none" stands between two numbers, so the test also sees a cap come back after pacing was off.
  for (auto [cap, rate] : {std::pair{"30", 30}, std::pair{"none", 0}, std::pair{"120", 120}}) {
    ASSERT_TRUE(services::settings().set("display.frameCap", cap));
    frame();
    EXPECT_EQ(session->frameCap(), rate) << cap;
  }
  ASSERT_TRUE(services::settings().set("accessibility.textSize", "150"));
  frame();
  EXPECT_FLOAT_EQ(ImGui::GetIO().FontGlobalScale, 1.5f);
  // In SDL the desktop-fullscreen flag contains the plain fullscreen bit, so this holds for either
  // kind of fullscreen.
  const auto fullscreen = [&] { return (SDL_GetWindowFlags(session->window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  EXPECT_FALSE(fullscreen());
  ASSERT_TRUE(services::settings().set("display.fullscreen", "true"));
  frame();
  EXPECT_TRUE(fullscreen());
  ASSERT_TRUE(services::settings().set("display.fullscreen", "false"));
  frame();
  EXPECT_FALSE(fullscreen());
}

TEST_F(PlayerSettingsWindow, ThePrivacyButtonShowsThePrivacyTextOverTheStoppedGame) {
  pushKey(SDL_KEYDOWN, SDLK_o);
  pushKey(SDL_KEYUP, SDLK_o);
  frames(2);
  tl::GameObject* privacy = nullptr;
  engine.scene().visit([&](tl::GameObject& o) { if (o.name() == "PrivacyButton") privacy = &o; }, true);
  ASSERT_NE(privacy, nullptr);
  // Clicks the component directly, so the test depends on no screen position; the panel was opened
  // first, as a player would do.
  privacy->getComponent<tl::Button>()->click();
  frames(2);
  ASSERT_TRUE(session->document());
  EXPECT_EQ(*session->document(), "PRIVACY.md");
  EXPECT_TRUE(session->paused());
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  frame();
  EXPECT_FALSE(session->document()) << "the pause key closes the document";
}

}  // namespace
