/*
 * Drives Input by hand and checks what a frame makes of it, first on its own and then through the
 * on-screen Joystick. Calls such as pointerDown only queue a change; the next engine step takes
 * the sample that all readers then share, so the tests follow a pattern of change, step, check.
 * Pointer and stick together count as one held pointer, and so do the movement keys once they are
 * allowed to drive the stick. The Joystick tests build a small HUD and turn drags in pixels into a
 * direction within the unit circle.
 */
#include <gtest/gtest.h>

#include <map>

#include "../ui/UiTestScene.h"
#include "platform/input/Joystick.h"

using namespace testing_support;
using tl::Engine;
using tl::Input;
using tl::Scene;
using tl::Vec2;

namespace {

// Records what the pointer looked like to each kind of hook, frame by frame.
class PointerReader : public tl::Component {
 public:
  // A map keyed by frame, so a release that lingered into a second frame would show up as a second
  // entry.
  std::map<int64_t, std::vector<std::string>> releasesSeen;  // frame -> hooks that saw a release

 protected:
  // Three kinds of hook are watched because each runs at a different point of the frame, and
  // physics may run more than once in it.
  void onPhysicsStep() override { note("physics"); }
  void onFrame() override { note("frame"); }
  void onAfterFrame() override { note("after"); }

 private:
  void note(const char* hook) {
    if (Input::of(engine()).pointerReleased()) releasesSeen[engine().time().frameCount()].push_back(hook);
  }
};

TEST(Input, PressAndReleaseLastOneFrameAndEveryReaderSeesTheRelease) {
  Engine engine;
  // Must be set before the first step. With 1/120 s steps in a 1/60 s frame, "physics" is expected
  // twice in the list at the end.
  engine.time().setFixedDeltaTime(1.0f / 120);  // two physics steps a frame
  Input& input = Input::of(engine);
  PointerReader* reader = nullptr;
  loadAndStep(engine, [&](Scene& s) { reader = &s.createObject("Reader").addComponent<PointerReader>(); });

  input.pointerDown({10, 20});
  engine.step(kFrame);
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
  input.pointerMove({30, 40});
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20)) << "the sample holds until the next frame";
  engine.step(kFrame);
  EXPECT_FALSE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));

  input.pointerUp();
  engine.step(kFrame);
  // Read right after the step, so it is the number of the frame that the hooks have just seen.
  int64_t releaseFrame = engine.time().frameCount();
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_FALSE(input.pointerHeld());
  engine.step(kFrame);
  EXPECT_FALSE(input.pointerReleased());

  ASSERT_EQ(reader->releasesSeen.size(), 1u);
  EXPECT_EQ(reader->releasesSeen.begin()->first, releaseFrame);
  // The order matters as well: both physics steps come first, then the frame hook, then the one
  // after it. A release cleared after its first reader would leave a shorter list.
  EXPECT_EQ(reader->releasesSeen.begin()->second, (std::vector<std::string>{"physics", "physics", "frame", "after"}));
}

TEST(Input, ATapInsideOneFrameIsBothAPressAndARelease) {
  Engine engine;
  Input& input = Input::of(engine);
  loadAndStep(engine, [](Scene& s) { s.createObject("Empty"); });
  // Down and up arrive with no step between them. Were only the final state sampled, a quick tap
  // would vanish, so press and release must both be reported although nothing is held any more.
  input.pointerDown({5, 5});
  input.pointerUp();
  input.keyDown("W");
  input.keyUp("W");
  engine.step(kFrame);
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_TRUE(input.keyPressed("W"));
  EXPECT_TRUE(input.keyReleased("W"));
  EXPECT_FALSE(input.key("W"));
}

TEST(Input, AStickCountsAsAHeldPointerAndLettingGoOfEverythingIsOneRelease) {
  Engine engine;
  Input& input = Input::of(engine);
  loadAndStep(engine, [](Scene& s) { s.createObject("Empty"); });
  // From here the test follows the number of things held: stick, stick and finger, finger, none. A
  // press is reported on going from none to one and a release on going back to none, and nothing
  // in between.
  input.setStick(Vec2(1, 0));
  engine.step(kFrame);
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_TRUE(input.pointerPressed());

  input.pointerDown({1, 1});  // a finger joins the stick: no second press
  engine.step(kFrame);
  EXPECT_FALSE(input.pointerPressed());
  input.setStick(std::nullopt);  // the finger is still down: no release yet
  engine.step(kFrame);
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerReleased());
  input.pointerUp();
  engine.step(kFrame);
  EXPECT_TRUE(input.pointerReleased());
}

TEST(Input, MovementKeysMakeAStickWhenAskedTo) {
  Engine engine;
  Input& input = Input::of(engine);
  loadAndStep(engine, [](Scene& s) { s.createObject("Empty"); });
  input.keyDown("W");
  engine.step(kFrame);
  EXPECT_FALSE(input.frame().stick) << "keys are only keys until asked";
  EXPECT_FALSE(input.pointerHeld());
  // Lets go before the switch is turned on, so the next part starts with no key held.
  input.keyUp("W");

  input.setKeysDriveStick(true);
  input.keyDown("W");
  input.keyDown("Right");
  engine.step(kFrame);
  ASSERT_TRUE(input.frame().stick);
  // Up and right together would be (1, 1), with a length of 1.41; scaled to length 1 each part is
  // 0.7071, so diagonals are no faster than straight lines.
  EXPECT_NEAR(input.frame().stick->x, 0.7071f, 1e-4f);
  EXPECT_NEAR(input.frame().stick->y, 0.7071f, 1e-4f);
  EXPECT_TRUE(input.pointerPressed());
  input.keyUp("W");
  engine.step(kFrame);
  // With W gone the direction goes back to full length along one axis.
  EXPECT_EQ(*input.frame().stick, Vec2(1, 0));
  EXPECT_FALSE(input.pointerReleased()) << "one key is still down";
  input.keyUp("Right");
  engine.step(kFrame);
  EXPECT_TRUE(input.pointerReleased()) << "letting go of them all is one release";
  EXPECT_FALSE(input.frame().stick);
}

// A HUD with a joystick on the lower half of the screen; its background (first child) is
// 200 x 200, so the handle's range is 100 pixels.
struct JoystickHud {
  tl::Joystick* joystick = nullptr;
  tl::Rect* background = nullptr;
  tl::Button* button = nullptr;
  // Puts the pieces together as the Joystick needs them: the background is a child of the touch
  // area and the handle a child of the background. The button is made last and lies inside the
  // touch area, from x 900 to 1000, so that a press there has two candidates.
  void build(Scene& s) {
    auto& canvas = makeOverlayCanvas(s);
    auto& stickObject = s.createObject("Joystick", &canvas);
    placeRect(stickObject, {0, 0}, {1000, 500});
    joystick = &stickObject.addComponent<tl::Joystick>();
    auto& back = s.createObject("Background", &stickObject);
    background = &placeRect(back, {0, 0}, {200, 200});
    // A centred pivot makes the background's position its middle, so it can be compared directly
    // with the point of the press.
    background->pivot = {0.5f, 0.5f};
    joystick->background = &back.addComponent<tl::Image>();
    auto& handle = s.createObject("Handle", &back);
    placeRect(handle, {0, 0}, {80, 80});
    joystick->handle = &handle.addComponent<tl::Image>();
    button = &makeButton(s, canvas, "Attack", {900, 0}, {100, 100});
  }
};

TEST(Joystick, ReadsTheDeflectionOutsideTheDeadZoneClampedToTheUnitCircle) {
  struct Case {
    const char* name;
    Vec2 drag;  // pixels from the press
    float deadZone, rangeSize;
    Vec2 expected;
  };
  // Half the background's size is the full range, so with 200 a drag of 50 pixels gives 50 / 100 =
  // 0.5. With 1280 the same drag gives 50 / 640 = 0.08, which is below the dead zone of 0.15 and
  // reads as zero. A drag of (200, 200) is past the rim and is cut back to length 1, or 0.7071 on
  // each axis.
  const Case cases[] = {
      {"inside the dead zone", {10, 0}, 0.15f, 200, {0, 0}},
      {"half deflection is half speed", {50, 0}, 0.15f, 200, {0.5f, 0}},
      {"downwards", {0, -50}, 0.15f, 200, {0, -0.5f}},
      {"full", {100, 0}, 0.15f, 200, {1, 0}},
      {"beyond the range is clamped", {300, 0}, 0.15f, 200, {1, 0}},
      {"diagonal beyond the range", {200, 200}, 0.15f, 200, {0.7071f, 0.7071f}},
      {"a smaller dead zone lets small drags through", {10, 0}, 0.065f, 200, {0.1f, 0}},
      {"a large range needs a longer drag", {50, 0}, 0.15f, 1280, {0, 0}},
      {"a large range, long drag", {320, 0}, 0.065f, 1280, {0.5f, 0}},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so no drag or held pointer carries over.
    Engine engine;
    useScreen(engine);
    JoystickHud hud;
    loadAndStep(engine, [&](Scene& s) { hud.build(s); });
    // Changed after the HUD is built but before the press, so the whole drag is measured with the
    // values of the case.
    hud.joystick->deadZone = c.deadZone;
    hud.background->size = {c.rangeSize, c.rangeSize};
    Input& input = Input::of(engine);
    // Press and drag need a frame each: the first fixes the point that the second is measured
    // from. Done in one frame, the drag would have no starting point of its own.
    input.pointerDown({400, 250});
    engine.step(kFrame);
    input.pointerMove(Vec2(400, 250) + c.drag);
    engine.step(kFrame);
    EXPECT_NEAR(hud.joystick->horizontal(), c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(hud.joystick->vertical(), c.expected.y, 1e-3f) << c.name;
  }
}

TEST(Joystick, FloatsToThePressAndReadsZeroOnceReleased) {
  Engine engine;
  useScreen(engine);
  JoystickHud hud;
  loadAndStep(engine, [&](Scene& s) { hud.build(s); });
  Input& input = Input::of(engine);

  input.pointerDown({300, 100});
  engine.step(kFrame);
  EXPECT_TRUE(hud.joystick->dragging());
  EXPECT_NEAR(hud.background->screenPosition().x, 300, 1e-3f) << "the background moves to the press";
  EXPECT_NEAR(hud.background->screenPosition().y, 100, 1e-3f);
  input.pointerMove({300, 160});
  engine.step(kFrame);
  // 60 pixels up out of a range of 100. The handle follows the pointer itself, so it ends at y =
  // 100 + 60 = 160.
  EXPECT_NEAR(hud.joystick->vertical(), 0.6f, 1e-4f);
  EXPECT_NEAR(hud.joystick->handle->rect()->screenPosition().y, 160, 1e-3f);

  input.pointerUp();
  engine.step(kFrame);
  EXPECT_EQ(hud.joystick->direction(), Vec2(0.0f));
  EXPECT_FALSE(hud.joystick->dragging());

  // A press outside the joystick's area, or on a button inside it, does not start a drag.
  for (Vec2 press : {Vec2(500, 800), Vec2(950, 50)}) {
    input.pointerDown(press);
    engine.step(kFrame);
    // 80 pixels is far beyond the dead zone, so a drag that had started by mistake would show in
    // the direction.
    input.pointerMove(press + Vec2(0, -80));
    engine.step(kFrame);
    EXPECT_FALSE(hud.joystick->dragging()) << press.x << "," << press.y;
    EXPECT_EQ(hud.joystick->direction(), Vec2(0.0f));
    input.pointerUp();
    engine.step(kFrame);
  }

  // Hides the pictures by disabling the two images.
  hud.joystick->setImagesVisible(false);
  EXPECT_FALSE(hud.joystick->background->enabled());
  EXPECT_FALSE(hud.joystick->handle->enabled());
}

TEST(Joystick, AStickDrivesItDirectlyThroughTheDeadZone) {
  Engine engine;
  useScreen(engine);
  JoystickHud hud;
  loadAndStep(engine, [&](Scene& s) { hud.build(s); });
  Input& input = Input::of(engine);
  // A stick value skips the pixel range but not the dead zone, so 0.1 reads as zero.
  input.setStick(Vec2(0.1f, 0));
  engine.step(kFrame);
  EXPECT_EQ(hud.joystick->direction(), Vec2(0.0f));
  // The length is about 0.71, beyond the dead zone and inside the unit circle, so the value comes
  // through unchanged; it is not stretched to make up for the dead zone.
  input.setStick(Vec2(-0.5f, 0.5f));
  engine.step(kFrame);
  EXPECT_NEAR(hud.joystick->horizontal(), -0.5f, 1e-6f);
  EXPECT_NEAR(hud.joystick->vertical(), 0.5f, 1e-6f);
  // An empty stick means that nobody holds it, and the direction must drop to zero and not keep
  // its last value.
  input.setStick(std::nullopt);
  engine.step(kFrame);
  EXPECT_EQ(hud.joystick->direction(), Vec2(0.0f));
  EXPECT_EQ(tl::Joystick::find(engine.scene()), hud.joystick);
}

}  // namespace
