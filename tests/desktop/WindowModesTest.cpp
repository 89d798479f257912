// The window a desktop player expects: F11 and Alt+Enter switch fullscreen and keep the choice,
// a run started in fullscreen stays so until the player switches, vertical sync is on unless
// the player turns it off, the game pauses when the window loses the focus, and the window has
// the game's icon.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestLevels.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "game/GameRegistration.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiTexture.h"
#include "services/GameSettings.h"

using namespace testing_support;

namespace {

// Runs the shipped game in a small window with in-memory preferences and default settings. Tests
// call open() themselves, because some need to look at the settings or choose fullscreen before
// the window exists.
class WindowModes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.error();
    // Must be set before the session starts SDL, so that no real sound device is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tl::useInMemoryPrefs();
    services::useDefaultSettings();
    game::setUpEngine(engine);
  }
  // The settings are shared by the whole process, so a fullscreen or sync choice left behind would
  // leak into the next test.
  void TearDown() override { services::useDefaultSettings(); }
  void open(bool fullscreen = false) {
    session = std::make_unique<desktop::DesktopSession>(engine, smallWindow(640, 360));
    if (fullscreen) session->startFullscreen();
    engine.loadScene(1);
    frames(3);
  }
  void frame() { ASSERT_TRUE(session->frame(kFrame)); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Queues press and release together, so a single frame receives both. A switch that answered to
  // each of them would flip twice and end where it began.
  static void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      e.key.keysym.mod = mod;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      SDL_PushEvent(&e);
    }
  }
  static void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
  }
  bool windowFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of several bits, one of them shared with
    // SDL_WINDOW_FULLSCREEN. Comparing against the whole mask keeps the other fullscreen mode from
    // passing as this one.
    return (SDL_GetWindowFlags(session->window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }

  XvfbDisplay xvfb;
  tl::Engine engine;
  std::unique_ptr<desktop::DesktopSession> session;
};

TEST_F(WindowModes, F11AndAltEnterSwitchFullscreenAndKeepTheChoice) {
  open();
  ASSERT_FALSE(windowFullscreen());
  struct Step {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    bool fullscreen;
  };
  // The steps run in one session and each starts from the state the one before left, so their
  // order matters. The fourth expects no change: Enter without Alt leaves the window fullscreen.
  const Step steps[] = {{"F11 goes fullscreen", SDLK_F11, KMOD_NONE, true},
                        {"Alt+Enter goes back", SDLK_RETURN, KMOD_LALT, false},
                        {"Alt+Enter on the keypad goes fullscreen", SDLK_KP_ENTER, KMOD_RALT, true},
                        {"Enter alone is the play key, not the window's", SDLK_RETURN, KMOD_NONE, true},
                        {"F11 goes back", SDLK_F11, KMOD_NONE, false}};
  for (const Step& s : steps) {
    pushKey(s.key, s.mod);
    frames(2);
    EXPECT_EQ(session->fullscreen(), s.fullscreen) << s.what;
    // The session's own flag, SDL's window and the stored setting are checked apart, since any of
    // them could fall out of step with the others.
    EXPECT_EQ(windowFullscreen(), s.fullscreen) << s.what;
    EXPECT_EQ(services::settings().on("display.fullscreen"), s.fullscreen) << s.what << ": the choice is kept";
  }
}

TEST_F(WindowModes, AFullscreenStartHoldsThroughOtherSettingsAndEndsWithTheSwitch) {
  open(true);
  EXPECT_TRUE(windowFullscreen());
  EXPECT_FALSE(services::settings().on("display.fullscreen")) << "the start does not change the setting";
  // Changing an unrelated setting shows that the window is not put back to the stored
  // display.fullscreen, which is still false.
  ASSERT_TRUE(services::settings().set("audio.music", "40"));
  frames(2);
  EXPECT_TRUE(windowFullscreen()) << "another setting leaves the window as it is";
  // The switch has to go by the window's state and not by the setting: flipping the stored false
  // would give true and leave the window fullscreen.
  pushKey(SDLK_F11);
  frames(2);
  EXPECT_FALSE(windowFullscreen());
  EXPECT_FALSE(services::settings().on("display.fullscreen"));
}

TEST_F(WindowModes, VerticalSyncIsOnByDefaultAndFollowsTheSetting) {
  // A newly made GameSettings is read instead of the shared one, so this sees the built-in
  // default.
  EXPECT_TRUE(services::GameSettings().on("display.vsync"));
  open();
  // The software driver of the test display may refuse a swap interval; then it stays 0.
  const int shipped = SDL_GL_GetSwapInterval();
  ASSERT_TRUE(services::settings().set("display.vsync", "false"));
  frame();
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
  ASSERT_TRUE(services::settings().set("display.vsync", "true"));
  frame();
  // Compared with the interval found at the start and not with 1, because a driver that refuses to
  // sync stays at 0 throughout.
  EXPECT_EQ(SDL_GL_GetSwapInterval(), shipped);
  // Asks the driver directly. SDL returns 0 when it accepts the interval, and only then must the
  // window have been synced from the beginning.
  if (SDL_GL_SetSwapInterval(1) == 0) {
    EXPECT_EQ(shipped, 1) << "a driver that can sync syncs from the start";
  }
}

TEST_F(WindowModes, LosingTheFocusPausesTheGame) {
  open();
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frame();
  EXPECT_TRUE(session->pauseMenu().isOpen());
  // Read after the frame that handled the focus loss, so the comparison below covers only frames
  // run with the menu open.
  const double stopped = engine.time().time();
  frames(5);
  EXPECT_EQ(engine.time().time(), stopped) << "the game stands still behind the menu";
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  frames(2);
  EXPECT_TRUE(session->pauseMenu().isOpen()) << "the player resumes, not the focus";
  session->pauseMenu().Resume();
  frame();
  EXPECT_GT(engine.time().time(), stopped);

  // Scripted play keeps going.
  session->setPauseOnFocusLoss(false);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frames(2);
  EXPECT_FALSE(session->paused());
}

// A plain TEST without the fixture, since decoding the picture needs neither a display nor an
// engine.
TEST(WindowIcon, TheShippedIconIsASmallSquarePicture) {
  auto icon = tl::loadUiTexture(game::contentDir() + "/ui/window-icon.png");
  EXPECT_EQ(icon->width, 64);
  EXPECT_EQ(icon->height, 64);
  size_t opaque = 0;
  // Starts at 3 and steps by 4 to read the alpha byte of each RGBA pixel.
  for (size_t i = 3; i < icon->rgba.size(); i += 4) opaque += icon->rgba[i] == 255;
  // 64 * 64 pixels take 16384 bytes; divided by 4 and then by 2 that is 2048, so more than half of
  // the 4096 pixels must be fully opaque.
  EXPECT_GT(opaque, icon->rgba.size() / 4 / 2) << "most of the square is drawn";
}

}  // namespace
