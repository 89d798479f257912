// Every shipped level casts soft-edged shadows at the game's own quality, and the player's
// "hard" setting still brings them down to hard edges.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "desktop/SceneView.h"
#include "game/GameRegistration.h"
#include "platform/input/Input.h"
#include "platform/render/Quality.h"

namespace {

using testing_support::kFrame;

TEST(ShippedShadows, EveryLevelDrawsSoftShadowsUnlessThePlayerAsksForHardOnes) {
  tl::Engine engine;
  game::setUpEngine(engine);
  tl::Input::of(engine).setScreenSize({1280, 720});
  ASSERT_GT(engine.sceneCount(), 1);
  for (int level = 1; level < engine.sceneCount(); ++level) {
    engine.loadScene(level);
    engine.step(kFrame);
    SCOPED_TRACE(engine.scene().name());
    tl::Quality::of(engine).playerShadowLimit = tl::ShadowQuality::All;
    desktop::SceneFrame frame;
    desktop::collectScene(engine, frame);
    EXPECT_EQ(frame.shadows, desktop::Shadows::Soft);
    tl::Quality::of(engine).playerShadowLimit = tl::ShadowQuality::HardOnly;
    desktop::collectScene(engine, frame);
    EXPECT_EQ(frame.shadows, desktop::Shadows::Hard);
  }
}

}  // namespace
