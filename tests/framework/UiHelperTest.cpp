/*
 * Checks what UiHelper finds under the pointer on a small overlay canvas. The tests with a scene
 * set up the screen, load the canvas, move the pointer through the engine's input and step a frame
 * before they ask. UiHelper's calls take no engine, and they share one result list, so a later
 * call changes what an earlier one returned.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "framework/UiHelper.h"
#include "platform/ui/UiTestScene.h"

using namespace testing_support;
using game::UiHelper;
using tl::Engine;

namespace {

// A 1000 x 1000 screen with a button at (100..300, 100..200), a label (no raycast target) at
// (500..700, 500..600), and a hidden panel at (100..300, 800..900).
struct HitScene {
  tl::GameObject* button = nullptr;
  tl::GameObject* hidden = nullptr;
  void build(tl::Scene& s) {
    auto& canvas = makeOverlayCanvas(s);
    button = &makeButton(s, canvas, "Button", {100, 100}, {200, 100}).gameObject();
    auto& label = s.createObject("Label", &canvas);
    placeRect(label, {500, 500}, {200, 100});
    label.addComponent<tl::Label>().text = "5";
    hidden = &s.createObject("Hidden", &canvas);
    placeRect(*hidden, {100, 800}, {200, 100});
    // The image leaves being inactive as the reason why this panel is not hit.
    hidden->addComponent<tl::Image>();
    hidden->setActive(false);
  }
};

void pointAt(Engine& engine, tl::Vec2 at) {
  tl::Input::of(engine).pointerMove(at);
  engine.step(kFrame);
}

TEST(UiHelper, TellsWhetherThePointerIsOverARaycastTarget) {
  Engine engine;
  useScreen(engine);
  HitScene scene;
  loadAndStep(engine, [&](tl::Scene& s) { scene.build(s); });
  const std::pair<tl::Vec2, bool> cases[] = {
      {{150, 150}, true},   // the button
      {{50, 50}, false},    // nothing there
      {{600, 550}, false},  // a label is no target
      {{150, 850}, false},  // a hidden panel
  };
  for (auto [at, onUi] : cases) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    pointAt(engine, at);
    EXPECT_EQ(UiHelper::IsOnUi(), onUi);
  }
}

TEST(UiHelper, RaycastMouseReusesOneListWhoseHitsDieWithTheirGraphics) {
  Engine engine;
  useScreen(engine);
  HitScene scene;
  loadAndStep(engine, [&](tl::Scene& s) { scene.build(s); });
  pointAt(engine, {150, 150});
  // Kept as a reference on purpose: the checks below watch this same list change.
  const std::vector<tl::UiHit>& hits = UiHelper::RaycastMouse();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(&hits.front().graphic->gameObject(), scene.button);
  EXPECT_EQ(&UiHelper::RaycastMouse(), &hits) << "the same list every call";

  engine.scene().destroy(*scene.button);
  engine.step(kFrame);
  // Reading the list casts no new ray. The old entry remains although its graphic is gone, so
  // valid() has to be asked before the graphic is used.
  ASSERT_EQ(hits.size(), 1u) << "the list holds the last call's hits";
  EXPECT_FALSE(hits.front().valid());
  // This call refills the shared list too, which is why hits is empty afterwards.
  EXPECT_FALSE(UiHelper::IsOnUi());
  EXPECT_TRUE(hits.empty());
}

TEST(UiHelper, WithNoSceneNothingIsUnderThePointer) {
  Engine engine;
  EXPECT_TRUE(UiHelper::RaycastMouse().empty());
  EXPECT_FALSE(UiHelper::IsOnUi());
}

}  // namespace
