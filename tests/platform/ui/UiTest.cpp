#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>
#include <stdexcept>

#include "UiTestScene.h"
#include <nlohmann/json.hpp>

#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiEvents.h"

using namespace testing_support;
using tl::Engine;
using tl::Input;
using tl::Scene;
using tl::Vec2;

namespace {

// Two buttons side by side with a gap, and a label on top of the first.
struct TwoButtons {
  // These point at components owned by the scene, are set by build and are usable only while that
  // scene lives.
  tl::Button* play = nullptr;
  tl::Button* quit = nullptr;
  tl::Label* caption = nullptr;
  int playClicks = 0, quitClicks = 0;
  // The click handlers capture this, so the struct must stay in place and must not be copied for
  // use while the buttons can still be clicked.
  void build(Scene& s) {
    auto& canvas = makeOverlayCanvas(s);
    // Covers x 100 to 300 and y 100 to 180. Quit covers x 400 to 600 at the same height, which
    // leaves a gap 100 wide.
    play = &makeButton(s, canvas, "Play", {100, 100}, {200, 80});
    quit = &makeButton(s, canvas, "Quit", {400, 100}, {200, 80});
    auto& text = s.createObject("Caption", &play->gameObject());
    // Relative to the button, so on screen the caption covers x 110 to 160 and y 110 to 130.
    placeRect(text, {10, 10}, {50, 20});
    caption = &text.addComponent<tl::Label>();
    caption->raycastTarget = true;
    play->onClick.add([this] { ++playClicks; }, "OnPlayButton");
    quit->onClick.add([this] { ++quitClicks; }, "ClosePopUp");
  }
};

TEST(UiHitTest, FindsTheButtonUnderThePointerAndNotTheOneBeside) {
  Engine engine;
  useScreen(engine);
  TwoButtons ui;
  loadAndStep(engine, [&](Scene& s) { ui.build(s); });
  const Scene& scene = engine.scene();

  EXPECT_EQ(tl::buttonAt(scene, {150, 150}), ui.play);
  // One pixel inside Quit's top right corner at (600, 180).
  EXPECT_EQ(tl::buttonAt(scene, {599, 179}), ui.quit);
  EXPECT_EQ(tl::buttonAt(scene, {350, 150}), nullptr) << "the gap between them";
  EXPECT_EQ(tl::buttonAt(scene, {150, 181}), nullptr) << "just above";

  // Topmost first: the caption over the play button's image; its hit still belongs to the button.
  auto hits = tl::raycastUi(scene, {115, 115});
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic.get(), ui.caption);
  EXPECT_EQ(tl::buttonAt(scene, {115, 115}), ui.play);

  // Graphics that are not raycast targets, disabled graphics, and disabled canvases are not hit.
  ui.caption->raycastTarget = false;
  EXPECT_EQ(tl::raycastUi(scene, {115, 115}).size(), 1u);
  // Only the image is disabled, not the button: a button without a graphic to hit cannot be found
  // by the pointer.
  ui.play->gameObject().getComponent<tl::Image>()->setEnabled(false);
  EXPECT_TRUE(tl::raycastUi(scene, {115, 115}).empty());
  // Quit's parent is the canvas. Its own image is still enabled, so the empty result comes from
  // the canvas alone.
  ui.quit->gameObject().parent()->getComponent<tl::Canvas>()->setEnabled(false);
  EXPECT_TRUE(tl::raycastUi(scene, {450, 150}).empty());
}

TEST(UiHitTest, AScriptedClickRunsTheBoundOperationOnce) {
  Engine engine;
  useScreen(engine);
  TwoButtons ui;
  loadAndStep(engine, [&](Scene& s) { ui.build(s); });
  Input& input = Input::of(engine);
  // Press and release get a frame each, so the engine sees the button go down before it sees it
  // come up. The move comes before the release so that the release happens at the new point.
  auto tap = [&](Vec2 down, Vec2 up) {
    input.pointerDown(down);
    engine.step(kFrame);
    input.pointerMove(up);
    input.pointerUp();
    engine.step(kFrame);
  };
  // The pointer slides 10 pixels but stays on Play, which still counts as a click.
  tap({150, 150}, {160, 150});
  EXPECT_EQ(ui.playClicks, 1);
  EXPECT_EQ(ui.quitClicks, 0);
  tap({150, 150}, {450, 150});  // pressed on one, released on the other
  EXPECT_EQ(ui.playClicks, 1);
  EXPECT_EQ(ui.quitClicks, 0);
  engine.time().setTimeScale(0);  // pop-ups pause the game and still take clicks
  tap({450, 150}, {450, 150});
  EXPECT_EQ(ui.quitClicks, 1);
  ui.quit->interactable = false;
  tap({450, 150}, {450, 150});
  EXPECT_EQ(ui.quitClicks, 1);
}

TEST(UiHitTest, AButtonIsHeldFromItsPressUntilTheRelease) {
  Engine engine;
  useScreen(engine);
  TwoButtons ui;
  loadAndStep(engine, [&](Scene& s) { ui.build(s); });
  Input& input = Input::of(engine);
  input.pointerDown({150, 150});
  engine.step(kFrame);
  EXPECT_TRUE(ui.play->held());
  EXPECT_FALSE(ui.quit->held());
  input.pointerMove({450, 150});  // dragged off: still the pressed one, and no click on release
  engine.step(kFrame);
  EXPECT_TRUE(ui.play->held());
  // Released over Quit, which never had the press, so neither button may count a click.
  input.pointerUp();
  engine.step(kFrame);
  EXPECT_FALSE(ui.play->held());
  EXPECT_FALSE(ui.quit->held());
  EXPECT_EQ(ui.playClicks + ui.quitClicks, 0);

  // A button hidden while held lets go.
  input.pointerDown({450, 150});
  engine.step(kFrame);
  ASSERT_TRUE(ui.quit->held());
  ui.quit->gameObject().setActive(false);
  // No frame is stepped after hiding, so held() must take the object's active state into account
  // at once.
  EXPECT_FALSE(ui.quit->held());
}

TEST(UiEventList, RunsEveryBindingAndSkipsDeadOrFailingOnes) {
  Engine engine;
  tl::Component* target = nullptr;
  tl::GameObject* targetObject = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    targetObject = &s.createObject("Target");
    target = &targetObject->addComponent<tl::Rect>();
  });
  std::vector<std::string> calls;
  tl::UiEventList list;
  // The only binding here tied to a component. Any component would do as the target; the Rect just
  // gives the reference something that can die.
  list.add({tl::Ref<tl::Component>(target), "Bound", [&] { calls.push_back("bound"); }});
  list.add([&] { throw std::runtime_error("broken handler"); }, "Broken");
  // A binding without a function is reported as a warning and passed over.
  list.add({nullptr, "Unresolved", nullptr});
  list.add([&] { calls.push_back("last"); }, "Last");

  tl::log::startCapture();
  list.invoke(target);
  // The order of adding is kept, and the exception from the second binding does not stop the last
  // one.
  EXPECT_EQ(calls, (std::vector<std::string>{"bound", "last"}));
  EXPECT_TRUE(tl::log::capturedContains("broken handler"));
  EXPECT_TRUE(tl::log::capturedContains("Unresolved", tl::LogLevel::Warning));

  engine.scene().destroy(*targetObject);
  engine.step(kFrame);
  calls.clear();
  list.invoke(nullptr);
  // The bound entry is skipped because its component went with the object. The last one has no
  // target to lose and runs again.
  EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
  EXPECT_TRUE(tl::log::capturedContains("target is gone", tl::LogLevel::Warning));
  tl::log::stopCapture();
}

TEST(UiLayout, AnchorsPivotScalerAndRotationPlaceRectanglesOnScreen) {
  Engine engine;
  useScreen(engine, {2160, 3840});
  tl::Rect *panel = nullptr, *badge = nullptr, *bar = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    auto& root = s.createObject("Canvas");
    auto& canvas = root.addComponent<tl::Canvas>();
    canvas.referenceResolution = {1080, 1920};  // twice smaller than the screen: scale 2
    root.addComponent<tl::Rect>();
    auto& p = s.createObject("Panel", &root);
    panel = &p.addComponent<tl::Rect>();  // centred, 100 x 100, moved right by 100
    panel->anchoredPosition = {100, 0};
    auto& b = s.createObject("Badge", &p);
    badge = &b.addComponent<tl::Rect>();  // pinned to the panel's top-right corner
    // Equal anchors make a fixed point instead of a span, so size alone sets the extent.
    badge->anchorMin = badge->anchorMax = {1, 1};
    badge->size = {20, 20};
    auto& stretched = s.createObject("Bar", &root);
    bar = &stretched.addComponent<tl::Rect>();  // the full width of the top tenth
    bar->anchorMin = {0, 0.9f};
    bar->anchorMax = {1, 1};
    // With anchors apart, size is added to the anchored span, so zero means exactly that span: the
    // full width, from 0.9 * 3840 = 3456 to the top.
    bar->size = {0, 0};
  });
  EXPECT_FLOAT_EQ(panel->canvas()->scaleFactor(), 2.0f);
  Vec2 centre(1080, 1920);
  EXPECT_EQ(Vec2(panel->screenPosition()), centre + Vec2(200, 0));
  // Reference units are doubled on screen: the panel's offset of 100 becomes 200, and its half
  // size of 50 puts the corner another 100 right and up.
  EXPECT_EQ(Vec2(badge->screenPosition()), centre + Vec2(200 + 100, 100));
  auto corners = bar->screenCorners();
  EXPECT_NEAR(corners[0].x, 0, 1e-2f);
  EXPECT_NEAR(corners[0].y, 3456, 1e-2f);
  EXPECT_NEAR(corners[2].x, 2160, 1e-2f);
  EXPECT_NEAR(corners[2].y, 3840, 1e-2f);

  // Turning the panel by its up vector carries its children round its pivot.
  panel->setUp({-1, 0});
  EXPECT_NEAR(panel->rotation, 90, 1e-4f);
  Vec2 badgeAt(badge->screenPosition());
  EXPECT_NEAR(badgeAt.x, centre.x + 200 - 100, 1e-2f);
  EXPECT_NEAR(badgeAt.y, centre.y + 100, 1e-2f);

  // Placing by a screen point, through the parent's scale and rotation.
  panel->localScale = {0.5f, 0.5f};
  // The panel is now both turned and halved, so the setter has to undo both to find the local
  // position that lands on this point.
  badge->setScreenPosition({1500, 2500});
  EXPECT_NEAR(badge->screenPosition().x, 1500, 1e-2f);
  EXPECT_NEAR(badge->screenPosition().y, 2500, 1e-2f);
}

TEST(UiLayout, TheFitRuleKeepsThePortraitReferenceInsideEveryWindowShape) {
  struct Case {
    Vec2 screen;
    float fitScale;
  } cases[] = {{{1080, 1920}, 1.0f}, {{1280, 720}, 0.375f}, {{1024, 768}, 0.4f}, {{2560, 1080}, 0.5625f}, {{640, 360}, 0.1875f}};
  for (const Case& c : cases) {
    Engine engine;
    useScreen(engine, c.screen);
    tl::Canvas* canvas = nullptr;
    tl::Rect* top = nullptr;
    loadAndStep(engine, [&](Scene& s) {
      auto& root = s.createObject("Canvas");
      canvas = &root.addComponent<tl::Canvas>();
      root.addComponent<tl::Rect>();
      // 1,300 reference pixels above the bottom centre: off a landscape window under a blend.
      top = &s.createObject("High", &root).addComponent<tl::Rect>();
      top->anchorMin = top->anchorMax = {0.5f, 0};
      top->anchoredPosition = {0, 1300};
    });
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.fitScale) << c.screen.x << "x" << c.screen.y;
    for (const Vec2& corner : top->screenCorners()) {
      EXPECT_TRUE(corner.x >= 0 && corner.x <= c.screen.x && corner.y >= 0 && corner.y <= c.screen.y)
          << c.screen.x << "x" << c.screen.y << ": corner at " << corner.x << ", " << corner.y;
    }
    // The blend the canvas can still be told to use scales by the geometric mean of the ratios.
    canvas->screenMatch = tl::ScreenMatch::WidthOrHeight;
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(c.screen.x / 1080 * c.screen.y / 1920), 1e-5f);
  }
}

TEST(UiImage, FillAmountIsClampedOnSet) {
  struct Case {
    float set, expected;
  };
  // NaN needs its own row because every ordered comparison with it is false, so an ordinary clamp
  // can let it through. It must become 0.
  const Case cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}, {NAN, 0}, {INFINITY, 1}};
  tl::Image image;
  for (const Case& c : cases) {
    image.setFillAmount(c.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.expected) << c.set;
  }
}

TEST(UiHitTest, WorldSpaceCanvasesAreHitThroughTheirCamera) {
  Engine engine;
  useScreen(engine);
  tl::Image* gauge = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<tl::Camera>();
    auto& root = s.createObject("Gauge Canvas");
    root.setPosition({0, 0, 10});
    root.addComponent<tl::Canvas>().renderMode = tl::CanvasMode::WorldSpace;
    root.addComponent<tl::Rect>().size = {2, 1};
    gauge = &root.addComponent<tl::Image>();
  });
  auto hits = tl::raycastUi(engine.scene(), {500, 500});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].graphic.get(), gauge);
  EXPECT_TRUE(tl::raycastUi(engine.scene(), {900, 500}).empty());
  gauge->gameObject().setPosition({0, 0, -10});  // behind the camera
  EXPECT_TRUE(tl::raycastUi(engine.scene(), {500, 500}).empty());
  // Turned edge-on to the camera and reaching from in front of it to behind it: its pivot is in
  // front, but the corners behind have no place on the screen (drawn, they cover it all).
  gauge->gameObject().setPosition({0, 0, 0.5f});
  gauge->gameObject().setEuler({0, 90, 0});
  tl::Rect& rect = *gauge->getComponent<tl::Rect>();
  EXPECT_GT(rect.screenPosition().z, 0);
  EXPECT_FALSE(rect.inFrontOfCamera());
  for (tl::Vec2 pixel : {tl::Vec2(500, 500), tl::Vec2(50, 50), tl::Vec2(950, 950)})
    EXPECT_TRUE(tl::raycastUi(engine.scene(), pixel).empty()) << pixel.x;
  gauge->gameObject().setPosition({0, 0, 10});
  EXPECT_TRUE(rect.inFrontOfCamera());
}

}  // namespace

namespace {

// A module some click handlers make on first use (as the tween or sound modules would be).
class LateModule : public tl::EngineModule {
 public:
  explicit LateModule(Engine&) {}
  int frames = 0;
  // Counts frames, which shows that a module added late is really driven by the engine and not
  // merely stored.
  void beginFrame() override { ++frames; }
};

TEST(UiHitTest, AClickFromAnInputScriptRunsItsOperationAndMayMakeModules) {
  // Pressed at frame 2 and held for 3 frames, so the release falls within the six frames run
  // below.
  auto script = std::make_shared<tl::InputScript>(tl::InputScript::parse(nlohmann::json::parse(R"({"events": [
      {"frame": 2, "pointer": "down", "position": [150, 150], "frames": 3}]})"),
                                                                         "click"));
  Engine engine;
  useScreen(engine);
  tl::InputScript::attach(engine, script);
  TwoButtons ui;
  loadAndStep(engine, [&](Scene& s) { ui.build(s); });
  // The second handler on the same button. It adds a module while the engine is in the middle of a
  // step, which must not upset that step.
  ui.play->onClick.add([&] { engine.moduleOrAdd<LateModule>(); }, "OpenView");
  engine.run(6);
  EXPECT_EQ(ui.playClicks, 1);
  ASSERT_NE(engine.module<LateModule>(), nullptr);
  // The click's own frame may already have begun when the module was made, so one more step
  // guarantees it a beginFrame. Hence also the check for at least 1.
  engine.step(kFrame);
  EXPECT_GE(engine.module<LateModule>()->frames, 1);
}

}  // namespace

// The stick counts as a held pointer for gameplay, but its press and release land wherever the
// mouse last rested: resting over a button and walking must never click it, nor must a focus loss.
TEST(UiHitTest, OnlyAPressAndReleaseOfThePointerItselfClicks) {
  struct Case {
    const char* what;
    std::function<void(Input&)> press, release;
    bool byPointer;  // the press is the pointer's own, so the button is drawn held
    bool clicks;
  };
  const std::vector<Case> cases = {
      {"a stick resting over the button", [](Input& in) { in.setStick(Vec2(0, 1)); },
       [](Input& in) { in.setStick(std::nullopt); }, false, false},
      {"movement keys making a stick",
       [](Input& in) {
         in.setKeysDriveStick(true);
         in.keyDown("W");
       },
       [](Input& in) { in.keyUp("W"); }, false, false},
      {"a press cancelled by a focus loss", [](Input& in) { in.pointerDown({150, 150}); },
       [](Input& in) { in.pointerCancel(); }, true, false},
      {"a mouse press and release", [](Input& in) { in.pointerDown({150, 150}); }, [](Input& in) { in.pointerUp(); },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    useScreen(engine);
    TwoButtons ui;
    loadAndStep(engine, [&](Scene& s) { ui.build(s); });
    Input& input = Input::of(engine);
    input.pointerMove({150, 150});  // the mouse rests over the play button
    engine.step(kFrame);
    c.press(input);
    engine.step(kFrame);
    EXPECT_TRUE(input.pointerHeld()) << "gameplay still hears a held pointer";
    EXPECT_EQ(ui.play->held(), c.byPointer);
    c.release(input);
    engine.step(kFrame);
    EXPECT_TRUE(input.pointerReleased()) << "gameplay still hears the release";
    EXPECT_FALSE(ui.play->held());
    EXPECT_EQ(ui.playClicks, c.clicks ? 1 : 0);
  }
}

// A mouse press while the stick is held is still a press of its own, and its release clicks.
TEST(UiHitTest, AClickWhileWalkingWithTheStickStillClicks) {
  Engine engine;
  useScreen(engine);
  TwoButtons ui;
  loadAndStep(engine, [&](Scene& s) { ui.build(s); });
  Input& input = Input::of(engine);
  input.setStick(Vec2(1, 0));
  engine.step(kFrame);
  input.pointerDown({450, 150});
  engine.step(kFrame);
  EXPECT_TRUE(ui.quit->held());
  input.pointerUp();
  engine.step(kFrame);
  EXPECT_EQ(ui.quitClicks, 1);
  input.setStick(std::nullopt);
  engine.step(kFrame);
  EXPECT_EQ(ui.quitClicks, 1);
  EXPECT_EQ(ui.playClicks, 0);
}
