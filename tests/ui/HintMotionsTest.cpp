// The screens' small hints on the shipped content, through the real frame loop: the start panel's
// tap hint, the light behind the rank pop-up, the click hint's two signals, and a star put on its
// region.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MenuTestSupport.h"
#include "ScreensTestSupport.h"
#include "platform/ui/Rect.h"
#include "ui/ClickTutoralUi.h"
#include "ui/HintMotions.h"
#include "ui/UIClickAnimation.h"

using namespace testing_support;
using game::ClickTutoralUi;
using game::UIHandMoving;

namespace {

// Frames in a second of the real frame loop, used to turn durations into frame counts.
constexpr int kPerSecond = 60;

TEST(HintMotions, TheHandDrawsTowardItsLineThenJumpsBackEveryCycle) {
  // The first cycle starts at rest: it is halfway at 0.75 s, reaches (-200, 220) at 1.5 s and
  // holds there until the jump back to (150, -170). From 2.6 s on, each cycle starts from that
  // jumped position, so its halfway point is the mean of the two ends: (150 - 200) / 2 = -25 and
  // (-170 + 220) / 2 = 25.
  const struct {
    float t;
    tl::Vec2 offset;
  } cases[] = {{0, {0, 0}},          {0.75f, {-100, 110}},  {1.5f, {-200, 220}}, {2.4f, {-200, 220}},
               {2.55f, {150, -170}}, {2.6f + 0.75f, {-25, 25}}, {2.6f + 1.5f, {-200, 220}}};
  for (const auto& c : cases) {
    const tl::Vec2 got = UIHandMoving::offsetAt(c.t);
    EXPECT_NEAR(got.x, c.offset.x, 0.5f) << "t " << c.t;
    EXPECT_NEAR(got.y, c.offset.y, 0.5f) << "t " << c.t;
  }
}

TEST(HintMotions, TheStartPanelsTapHintMovesAndPulsesUntilTheTap) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/true);
  engine.run(2);
  tl::GameObject& hand = objectAt(engine.scene(), "UI/StartMenu/View/TapHand");
  tl::GameObject& marker = objectAt(engine.scene(), "UI/StartMenu/View/TapMarker");
  ASSERT_TRUE(hand.activeInHierarchy());
  // Taken after the first frames, so the distance below measures the hand's own motion and not the
  // initial layout.
  const tl::Vec2 start = hand.getComponent<tl::Rect>()->anchoredPosition;
  engine.run(kPerSecond);
  EXPECT_GT(glm::length(hand.getComponent<tl::Rect>()->anchoredPosition - start), 50);
  EXPECT_GT(marker.getComponent<tl::Rect>()->localScale.x, 1.05f) << "the marker grows as it pulses";
  tl::Input& input = tl::Input::of(engine);
  // Press and release each get a frame of their own, so that the input is seen going down and then
  // up.
  input.pointerDown({300, 500});
  engine.step(kFrame);
  input.pointerUp();
  engine.step(kFrame);
  EXPECT_FALSE(hand.activeInHierarchy()) << "the hint goes with the panel";
}

TEST(HintMotions, TheRankPopUpsLightTurnsWhileThePopUpStopsTheGame) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/false);
  engine.run(2);
  tl::GameObject& light = objectAt(engine.scene(), "UI/HUD/ArmyProgress/RankPopUp/Panel/Light");
  // Switches the panel on directly, with no need to earn a rank first.
  light.parent()->setActive(true);
  engine.time().setTimeScale(0);
  const float before = light.getComponent<tl::Rect>()->rotation;
  engine.run(kPerSecond / 2);
  // Half a second turns the light by 45 degrees, even at time scale 0. Adding 360 before the
  // remainder handles the wrap: from 350 to 35 the difference is -315, which becomes 45. A turn
  // the other way would give 315 and fail.
  EXPECT_NEAR(std::fmod(light.getComponent<tl::Rect>()->rotation - before + 360.0f, 360.0f), 45.0f, 2.0f);
  engine.time().setTimeScale(1);
}

// Each test gets a newly loaded level 1, without the start menu, and the scene's own click hint.
// The two helpers read the view and the marker separately because they do not change together.
class ClickHint : public testing::Test {
 protected:
  void SetUp() override {
    loadGameLevel(engine, 1, /*withMenu=*/false);
    engine.run(3);
    hint = &componentIn<ClickTutoralUi>(engine.scene());
  }
  bool viewShown() { return hint->_view->gameObject().activeSelf(); }
  // The marker counts as shown only if its object is active and its animator is enabled, as either
  // one alone can be off.
  bool markerShown() { return hint->_animator1->gameObject().activeSelf() && hint->_animator1->enabled(); }
  void runFor(float seconds) { engine.run(static_cast<int>(seconds * kPerSecond + 0.5f)); }

  tl::Engine engine;
  ClickTutoralUi* hint = nullptr;
};

TEST_F(ClickHint, ItsSignalsShowTheViewThenTheMarkerHalfASecondLaterAndHideBoth) {
  EXPECT_FALSE(viewShown());
  EXPECT_FALSE(markerShown());
  ClickTutoralUi::ClickTutorialAnchorPositionSignal at;
  at.IsActive = true;
  // Only x and y reach the view, as its anchored position.
  at.Position = {300, 640, 0};
  busOf(engine).Fire(at);
  EXPECT_TRUE(viewShown());
  EXPECT_EQ(hint->_view->anchoredPosition, tl::Vec2(300, 640));
  // 24 frames are short of the half second and the next 12 bring it to 0.6 s, so the marker must
  // appear between the two checks.
  runFor(0.4f);
  EXPECT_FALSE(markerShown());
  runFor(0.2f);
  EXPECT_TRUE(markerShown());
  busOf(engine).Fire(ClickTutoralUi::ClickTutorialSignal{});  // IsActive false
  EXPECT_FALSE(viewShown());
  EXPECT_FALSE(markerShown());
}

TEST_F(ClickHint, AStopWithinHalfASecondOfAStartLeavesThePendingStepToShowTheMarker) {
  hint->Show(true);
  runFor(0.2f);
  hint->Show(false);
  EXPECT_FALSE(viewShown());
  // Brings the total since Show(true) to 0.6 s, past the half-second step that was started then.
  runFor(0.4f);
  EXPECT_TRUE(markerShown());
  EXPECT_FALSE(viewShown());
}

TEST(HintMotions, AStarGoesOntoItsRegion) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/false);
  engine.run(2);
  tl::GameObject& region = objectAt(engine.scene(), "UI/HUD/LevelLabel");
  tl::GameObject& star = engine.scene().createObject("Star", &objectAt(engine.scene(), "UI/HUD"));
  star.addComponent<tl::Rect>().size = {60, 60};
  // The target is set before the star's first frame, so its first update already has a region to
  // go to.
  star.addComponent<game::UIStarMoving>().region = &region;
  engine.run(2);
  const tl::Vec3 a = star.getComponent<tl::Rect>()->screenPosition();
  const tl::Vec3 b = region.getComponent<tl::Rect>()->screenPosition();
  // Compared in screen space, where the two rects share one frame of reference whatever their
  // anchors are.
  EXPECT_NEAR(a.x, b.x, 1.0f);
  EXPECT_NEAR(a.y, b.y, 1.0f);
}

}  // namespace
