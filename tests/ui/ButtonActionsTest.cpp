// The actions keys and gamepad buttons carry out, on the shipped level 4 with its start panel:
// "play" answers the tap-to-start panel, which has no button, and "popup" closes the new-town
// pop-up as well as the rank pop-up.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "ScreensTestSupport.h"
#include "territory/NewTownPopUP.h"
#include "ui/ButtonActions.h"

using namespace testing_support;

namespace {

TEST(ButtonActions, PlayStartsTheLevelFromTheStartPanelAndPopupClosesTheTownsPopUp) {
  tl::Engine engine;
  loadGameLevel(engine, 4, /*withMenu=*/true);
  engine.run(2);
  game::StartMenu& menu = startMenuOf(engine);
  ASSERT_TRUE(menu.isShowing());
  SignalCount<game::StartMenu::OnStartLevel> started(busOf(engine));
  EXPECT_TRUE(game::pressButtonFor(engine.scene(), "play"));
  engine.run(2);
  EXPECT_FALSE(menu.isShowing());
  EXPECT_EQ(started.count, 1);
  EXPECT_FALSE(game::pressButtonFor(engine.scene(), "play")) << "nothing left to start";

  auto& popUp = componentIn<territory::NewTownPopUP>(engine.scene());
  for (int frames = 0; !popUp.isOpen() && frames < 5 * 60; ++frames) engine.step(kFrame);
  ASSERT_TRUE(popUp.isOpen());
  engine.run(2);  // the pop-up's button reaches the screen
  EXPECT_TRUE(game::pressButtonFor(engine.scene(), "popup"));
  engine.run(2);
  EXPECT_FALSE(popUp.isOpen());
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1) << "the game goes on";
}

}  // namespace
