/*
 * Feeds synthetic SDL events to a real window on a virtual display and checks what the engine's
 * input, an on-screen joystick and a button make of them. The tests push events onto SDL's queue,
 * and the next session frame turns them into pointer and key state that the scene reacts to.
 * Pressed and released states last one frame, so a test has to run a frame between pushing an
 * event and checking it. The fixture's scene is laid out so that one canvas unit is one window
 * pixel, which lets the tests name exact positions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "WindowScene.h"
#include "XvfbDisplay.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"

using namespace testing_support;

namespace {

// Events as the window system would deliver them (window coordinates, origin top-left).
void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
  }
  SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  // Both the key symbol and the scancode are filled in, as in a real event, so the test does not
  // depend on which of them the receiver reads.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// A 400 x 300 window with a joystick over its lower half and a button in the upper right.
struct Hud {
  // Both pointers refer to objects the scene owns, so they are valid only while that scene is
  // loaded.
  tl::Joystick* joystick = nullptr;
  tl::Rect* handle = nullptr;
  int clicks = 0;
  void build(tl::Scene& s) {
    makeCamera(s);
    auto& canvas = makeOverlayCanvas(s);
    auto& stickObject = s.createObject("Joystick", &canvas);
    // The stick's touch area is the full width and the lower 150 of the window's 300 pixels, which
    // keeps it clear of the button above.
    placeRect(stickObject, {0, 0}, {400, 150});
    joystick = &stickObject.addComponent<tl::Joystick>();
    auto& back = s.createObject("Background", &stickObject);
    placeRect(back, {0, 0}, {100, 100}).pivot = {0.5f, 0.5f};
    joystick->background = &back.addComponent<tl::Image>();
    auto& knob = s.createObject("Handle", &back);
    handle = &placeRect(knob, {0, 0}, {40, 40});
    joystick->handle = &knob.addComponent<tl::Image>();
    auto& button = makeButton(s, canvas, "Attack", {300, 200}, {80, 60});
    button.getComponent<tl::Image>()->color = {0.9f, 0.05f, 0.05f, 1};
    // The callback captures this, so the Hud must stay at its address for as long as the scene can
    // deliver clicks.
    button.onClick.add([this] { ++clicks; }, "Attack");
  }
};

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test meets a null session.
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.error();
    session = std::make_unique<desktop::DesktopSession>(engine, smallWindow(400, 300));
    engine.loadScene(tl::SceneEntry{"Hud", [this](tl::Scene& s) { hud.build(s); }});
    // One frame runs before the test body, so its events reach a scene that has already been
    // stepped.
    frame();
  }
  // The assertion returns only from this helper: a failed frame is recorded, but the calling test
  // carries on.
  void frame() { ASSERT_TRUE(session->frame(kFrame)); }
  tl::Input& input() { return tl::Input::of(engine); }

  // Members are destroyed in reverse order, so the order here matters: the session goes before the
  // engine it refers to, the Hud outlives the scene that calls back into it, and the display goes
  // last.
  XvfbDisplay xvfb;
  Hud hud;
  tl::Engine engine;
  std::unique_ptr<desktop::DesktopSession> session;
};

TEST_F(WindowInput, AMouseDragMovesTheJoystick) {
  pushMouse(SDL_MOUSEBUTTONDOWN, 100, 250);  // 50 pixels up from the bottom edge
  frame();
  EXPECT_TRUE(input().pointerPressed());
  // The window counts y from the top and the engine from the bottom: 300 - 250 = 50.
  EXPECT_EQ(input().pointerPosition(), tl::Vec2(100, 50)) << "the engine's origin is the bottom-left corner";
  tl::Vec3 handleAtPress = hud.handle->screenPosition();
  pushMouse(SDL_MOUSEMOTION, 125, 250);  // a quarter of the range to the right
  frame();
  EXPECT_TRUE(hud.joystick->dragging());
  // The move is 25 pixels. Against 50, half the width of the stick's background, that gives 0.5; y
  // has not changed since the press, so the vertical axis stays at zero.
  EXPECT_NEAR(hud.joystick->horizontal(), 0.5f, 1e-3f);
  EXPECT_NEAR(hud.joystick->vertical(), 0.0f, 1e-3f);
  EXPECT_GT(hud.handle->screenPosition().x, handleAtPress.x) << "the drawn handle follows the drag";
  pushMouse(SDL_MOUSEBUTTONUP, 125, 250);
  frame();
  EXPECT_TRUE(input().pointerReleased());
  EXPECT_EQ(hud.joystick->horizontal(), 0.0f);
}

TEST_F(WindowInput, HoldingDGivesAPositiveHorizontalAxisWithThePointerHeld) {
  pushKey(SDL_KEYDOWN, SDLK_d);
  frame();
  // No mouse event was sent: the movement key itself holds the pointer down, so gameplay that
  // waits for a held pointer works from the keyboard too.
  EXPECT_TRUE(input().pointerHeld());
  EXPECT_TRUE(input().keyPressed("D"));
  EXPECT_GT(hud.joystick->horizontal(), 0.9f);
  EXPECT_NEAR(hud.joystick->vertical(), 0.0f, 1e-3f);
  frame();
  EXPECT_TRUE(input().pointerHeld()) << "still held while the key is";
  // The press belongs to the first frame only; a held key must not start a new press on every
  // frame.
  EXPECT_FALSE(input().pointerPressed());
}

TEST_F(WindowInput, ReleasingEveryKeyGivesExactlyOneReleaseFrame) {
  pushKey(SDL_KEYDOWN, SDLK_d);
  pushKey(SDL_KEYDOWN, SDLK_UP);
  frame();
  // With D held as well the direction is diagonal. The bound leaves room for a stick limited to
  // length 1, where each axis would be about 0.71.
  EXPECT_GT(hud.joystick->vertical(), 0.5f);
  pushKey(SDL_KEYUP, SDLK_UP);
  frame();
  EXPECT_TRUE(input().pointerHeld()) << "D is still down";
  EXPECT_FALSE(input().pointerReleased());
  pushKey(SDL_KEYUP, SDLK_d);
  int releases = 0;
  // Counting over several frames catches both a release that never comes and one that is reported
  // again.
  for (int i = 0; i < 5; ++i) {
    frame();
    releases += input().pointerReleased();
    EXPECT_FALSE(input().pointerHeld());
  }
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(hud.joystick->horizontal(), 0.0f);
}

TEST_F(WindowInput, EscapeStopsGameTimeAndASecondEscapeResumesIt) {
  double before = engine.time().time();
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  pushKey(SDL_KEYUP, SDLK_ESCAPE);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_TRUE(session->paused());
  // Exact equality is right here, because paused frames must add nothing at all to the clock.
  EXPECT_EQ(engine.time().time(), before);
  EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the time scale is left alone";
  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  frame();
  EXPECT_FALSE(session->paused());
  // Time moves on in the same frame that handles the second Escape.
  EXPECT_GT(engine.time().time(), before);
}

TEST_F(WindowInput, AClickWhereTheButtonIsDrawnRunsItsOperation) {
  Picture p = grab(*session);
  // The button is drawn red at window x 300..380, y 40..100 (from the top).
  EXPECT_TRUE(p.at(340, 70).reddish());
  EXPECT_FALSE(p.at(390, 70).reddish());
  // The points are the middle of the button, two pixels inside its top-left corner, ten pixels
  // beyond its right edge and ten below its bottom edge.
  for (auto [x, y, expected] : {std::tuple{340, 70, 1}, std::tuple{302, 42, 1}, std::tuple{390, 70, 0},
                                std::tuple{340, 110, 0}}) {
    // The counter is never reset, so each point is judged by the difference it makes.
    int before = hud.clicks;
    // Press and release are given a frame each, so the button sees them as two separate steps.
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    frame();
    pushMouse(SDL_MOUSEBUTTONUP, x, y);
    frame();
    EXPECT_EQ(hud.clicks - before, expected) << "click at " << x << "," << y;
    EXPECT_EQ(p.at(x, y).reddish(), expected == 1) << "drawn and hit agree at " << x << "," << y;
  }
}

// The mouse resting over a button while the leader walks: letting go of W, or losing the focus
// with the mouse button pressed there, clicks nothing; a real click still does.
TEST_F(WindowInput, WalkingWithTheMouseRestingOverAButtonNeverClicksIt) {
  // Leaves the mouse position on the button, so a key release treated as a pointer release at that
  // spot would count as a click.
  pushMouse(SDL_MOUSEMOTION, 340, 70);
  frame();
  pushKey(SDL_KEYDOWN, SDLK_w);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(input().pointerHeld());
  pushKey(SDL_KEYUP, SDLK_w);
  frame();
  EXPECT_TRUE(input().pointerReleased()) << "gameplay hears the stick let go";
  EXPECT_EQ(hud.clicks, 0) << "letting go of W is no click";

  pushMouse(SDL_MOUSEBUTTONDOWN, 340, 70);
  frame();
  // The release itself, with the game left running (the pause it opens is tested apart).
  session->setPauseOnFocusLoss(false);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  frame();
  EXPECT_TRUE(input().pointerReleased());
  EXPECT_EQ(hud.clicks, 0) << "losing the focus is no click";

  // The same spot with a real press and release. It shows that the zeros above do not come from a
  // dead button, and that the pointer works again after the focus loss.
  pushMouse(SDL_MOUSEBUTTONDOWN, 340, 70);
  frame();
  pushMouse(SDL_MOUSEBUTTONUP, 340, 70);
  frame();
  EXPECT_EQ(hud.clicks, 1);
}

TEST_F(WindowInput, TheFirstTouchIsThePointerAndASecondIsIgnored) {
  auto touch = [](Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  // SDL gives touch positions as fractions of the window: 0.25 * 400 = 100 across, and 0.5 * 300 =
  // 150 from either edge. Both fingers arrive before one frame, so their order in the queue
  // decides which is the pointer.
  touch(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  touch(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
  frame();
  EXPECT_TRUE(input().pointerPressed());
  EXPECT_EQ(input().pointerPosition(), tl::Vec2(100, 150));
  touch(SDL_FINGERUP, 8, 0.9f, 0.1f);
  frame();
  EXPECT_TRUE(input().pointerHeld()) << "the second finger's lift is not the pointer's";
  touch(SDL_FINGERUP, 7, 0.25f, 0.5f);
  frame();
  EXPECT_TRUE(input().pointerReleased());
}

TEST_F(WindowInput, LosingTheFocusLetsGoOfKeysAndPointer) {
  pushKey(SDL_KEYDOWN, SDLK_d);
  // Space is held next to a movement key so that an ordinary key's release is checked as well as
  // the stick's.
  pushKey(SDL_KEYDOWN, SDLK_SPACE);
  frame();
  ASSERT_TRUE(input().key("Space"));
  session->setPauseOnFocusLoss(false);  // the release itself, with the game left running
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  frame();
  EXPECT_TRUE(input().pointerReleased());
  EXPECT_TRUE(input().keyReleased("Space"));
  EXPECT_FALSE(input().key("D"));
  EXPECT_EQ(hud.joystick->horizontal(), 0.0f);
}

TEST_F(WindowInput, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  int64_t frames = engine.time().frameCount();
  // Called on the session directly, because the fixture's frame() asserts that the loop goes on.
  EXPECT_FALSE(session->frame(kFrame));
  EXPECT_TRUE(session->closed());
  EXPECT_EQ(engine.time().frameCount(), frames) << "no frame runs after the close";
}

}  // namespace

TEST_F(WindowInput, TheDeveloperOverlayShowsTheFrameTimeOfTheRealClock) {
  // The game is given 1/60 s a frame, but the frames here come 40 ms apart.
  for (int i = 0; i < 40; ++i) {
    frame();
    // The other tests only step frames; here each one is presented too, as in a running game.
    session->present();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  // The sleep alone puts at least 40 ms between frames, so 0.035 holds with some margin, while the
  // 1/60 s handed to the game, about 0.017, would fail.
  EXPECT_GT(session->measuredFrameSeconds(), 0.035f);
  EXPECT_GT(session->measuredWorkSeconds(), 0.0f);
  EXPECT_LT(session->measuredWorkSeconds(), session->measuredFrameSeconds()) << "the sleep is not work";
}
