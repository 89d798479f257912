/*
 * Drives the screen switching, the level restart and the UI buttons on the game's own levels. The
 * state tests write the static UIManager::currentState, step the engine so the manager can act on
 * it, and read which screens are active. The restart tests call RestartLevel directly, then check
 * the wallet, the saved key and the reported events before and after the reload. The state is
 * shared by all engines in the process, so a value can outlive a level; starting a level puts it
 * back to Game.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ScreensTestSupport.h"
#include "economy/LevelWallets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"

using namespace testing_support;
using game::UIManager;
using State = game::UIManager::GameState;
using tl::Engine;

namespace {

TEST(GameState, ALevelStartsInGameWithTheMenuHiddenAndTheHudShown) {
  UIManager::currentState = State::LevelComplete;  // left over from the last level
  Engine engine;
  // Written again once the engine exists, so the stale value is surely in place when the level
  // loads.
  UIManager::currentState = State::LevelComplete;
  startGameLevel(engine, 1);
  EXPECT_EQ(UIManager::currentState, State::Game);
  EXPECT_EQ(uiManager(engine).previousState, State::Game);
  const tl::Scene& s = engine.scene();
  EXPECT_FALSE(objectAt(s, "UI/MainMenu").activeSelf());
  EXPECT_TRUE(objectAt(s, "UI/HUD").activeSelf());
  EXPECT_FALSE(objectAt(s, "UI/LevelComplete").activeSelf());
  EXPECT_FALSE(objectAt(s, "UI/LevelLose").activeSelf());
  EXPECT_EQ(objectAt(s, "UI").getComponent<tl::Canvas>()->renderMode, tl::CanvasMode::Overlay);
}

TEST(GameState, LevelCompleteSetEveryFrameShowsItsScreenOnceAfterOneAndAHalfSeconds) {
  // Declared before the engine so that it is destroyed after it; the probes in the scene hold a
  // pointer to this log.
  HookLog log;
  Engine engine;
  startGameLevel(engine, 1);
  tl::Scene& s = engine.scene();
  tl::GameObject& complete = objectAt(s, "UI/LevelComplete");
  // The screen is still inactive here, so the first enable logged is its real appearance.
  complete.addComponent<Probe>(&log, "complete").recordFrames = false;
  // A win check that holds from now on, as the win conditions set it every frame.
  auto& winner = s.createObject("Winner").addComponent<Probe>(&log, "winner");
  winner.recordFrames = false;
  winner.onFrameFn = [] { UIManager::currentState = State::LevelComplete; };
  auto* canvas = objectAt(s, "UI").getComponent<tl::Canvas>();

  // The switch of the canvas to camera space marks the start of the wait, and the screen becoming
  // active marks its end.
  std::optional<double> switched, shown;
  bool hudUpUntilShown = true;
  for (int i = 0; i < 200 && !shown; ++i) {
    engine.step(kFrame);
    const double now = engine.time().time();
    if (!switched && canvas->renderMode == tl::CanvasMode::CameraSpace) switched = now;
    if (complete.activeSelf()) shown = now;
    else if (!objectAt(s, "UI/HUD").activeSelf()) hudUpUntilShown = false;
  }
  ASSERT_TRUE(switched && shown);
  // The screen may appear on the first frame at or after 1.5 s, hence a window one frame wide; the
  // 1e-6 absorbs rounding in the summed frame times.
  EXPECT_GE(*shown - *switched, 1.5 - 1e-6);
  EXPECT_LT(*shown - *switched, 1.5 + kFrame);
  EXPECT_TRUE(hudUpUntilShown);
  EXPECT_FALSE(objectAt(s, "UI/HUD").activeSelf());

  // The state is still set every frame; no second action shows the screen again.
  complete.setActive(false);
  // Four seconds, well past the 1.5 s wait, so a second routine would have had time to show the
  // screen.
  engine.run(240);
  EXPECT_FALSE(complete.activeSelf());
  EXPECT_EQ(log.count("complete:enable"), 1);
}

TEST(GameState, LevelFailedRightAfterLevelCompleteRunsBothScreenActions) {
  Engine engine;
  startGameLevel(engine, 1);
  const tl::Scene& s = engine.scene();
  UIManager::currentState = State::LevelComplete;
  // A step between the two writes is needed: without it LevelFailed would overwrite LevelComplete
  // before the manager saw it, and only one action would run.
  engine.step(kFrame);
  UIManager::currentState = State::LevelFailed;
  engine.step(kFrame);
  EXPECT_TRUE(objectAt(s, "UI/LevelLose").activeSelf());
  EXPECT_FALSE(objectAt(s, "UI/HUD").activeSelf());
  EXPECT_FALSE(objectAt(s, "UI/LevelComplete").activeSelf());
  engine.run(90);  // the level-complete routine runs to its end regardless
  EXPECT_TRUE(objectAt(s, "UI/LevelComplete").activeSelf());
  EXPECT_TRUE(objectAt(s, "UI/LevelLose").activeSelf());
  EXPECT_EQ(UIManager::currentState, State::LevelFailed);
}

TEST(GameState, MenuShowsTheMainMenuAndItsPlayButtonReturnsToTheGame) {
  Engine engine;
  startGameLevel(engine, 1);
  const tl::Scene& s = engine.scene();
  UIManager::currentState = State::Menu;
  engine.step(kFrame);
  ASSERT_TRUE(objectAt(s, "UI/MainMenu").activeSelf());
  clickOn(engine, objectAt(s, "UI/MainMenu/PlayButton"));
  EXPECT_EQ(UIManager::currentState, State::Game);
  // The click has only set the state; this extra frame gives the manager its turn to switch the
  // screens.
  engine.step(kFrame);
  EXPECT_FALSE(objectAt(s, "UI/MainMenu").activeSelf());
  EXPECT_TRUE(objectAt(s, "UI/HUD").activeSelf());
}

TEST(GameState, NoneAndPreGameSwitchNoScreen) {
  Engine engine;
  startGameLevel(engine, 1);
  const tl::Scene& s = engine.scene();
  for (State quiet : {State::PreGame, State::None}) {
    UIManager::currentState = quiet;
    engine.step(kFrame);
    // Shows that the manager did take in the new state, so the unchanged screens below are its
    // answer to it and not a missed change.
    EXPECT_EQ(uiManager(engine).previousState, quiet);
    EXPECT_TRUE(objectAt(s, "UI/HUD").activeSelf());
    EXPECT_FALSE(objectAt(s, "UI/MainMenu").activeSelf());
  }
}

TEST(RestartLevel, KeepsAThirdOfTheMoneyInWholeDollars) {
  // The third is cut down, not rounded: 7 / 3 gives 2, 2 / 3 gives 0 and 100 / 3 gives 33.
  const std::pair<int, int> cases[] = {{7, 2}, {0, 0}, {2, 0}, {100, 33}};
  for (auto [before, after] : cases) {
    SCOPED_TRACE(before);
    Engine engine;
    startGameLevel(engine, 1);
    game::MoneyManager::SetCountOfMoney(before);
    uiManager(engine).RestartLevel();
    EXPECT_EQ(game::MoneyManager::CountOfMoney(), after);
    // The default of -1 matches no expected amount, so a key that was not written cannot pass for
    // a kept 0.
    EXPECT_EQ(tl::prefs().getInt("PlayerCountMoney", -1), after);
    engine.run(2);  // the reloaded level's wallet starts empty; the key keeps the kept third
    EXPECT_EQ(game::MoneyManager::CountOfMoney(), 0);
    EXPECT_EQ(tl::prefs().getInt("PlayerCountMoney", -1), after);
  }
}

TEST(RestartLevel, ReportsTheBuildIndexAndTheSecondsRoundedHalfToEven) {
  // Only exact halves go to the even neighbour: 59.5 and 60.5 both give 60 and 58.5 gives 58,
  // while 59.49 is simply nearer to 59.
  const std::pair<double, int> cases[] = {{59.5, 60}, {60.5, 60}, {58.5, 58}, {59.49, 59}, {0.4, 0}};
  for (auto [seconds, reported] : cases) {
    SCOPED_TRACE(seconds);
    Engine engine;
    tl::useInMemoryPrefs();
    game::setUpEngine(engine);
    // Scene 7 and count 9 differ on purpose: level_finish has to carry the 7 of the build index,
    // and both level_start events the 9.
    game::SceneProgression::SetCurrentScene(7);
    game::SceneProgression::SetTotalFinishedScenes(9);  // what the other level events report
    engine.loadScene(7);
    engine.step(kFrame);
    engine.step(kFrame);
    UIManager* before = &uiManager(engine);
    // The clock is set to an exact distance from the level's start, since adding up frames could
    // miss a half such as 60.5.
    engine.manualClock()->set(before->startTicks() + tl::secondsToTicks(seconds));
    before->RestartLevel();
    engine.run(3);

    std::vector<std::string> got;
    for (const auto& e : eventsOf("events")) got.push_back(e["event"].get<std::string>() + " " + e["parameters"].dump());
    EXPECT_EQ(got, (std::vector<std::string>{
                       R"(level_start {"level_number":9})",
                       R"(level_finish {"level_number":7,"result":"fail","time":)" + std::to_string(reported) + "}",
                       R"(level_start {"level_number":9})",
                   }))
        << "one restart report: the progression's own is dropped";
    EXPECT_EQ(engine.activeBuildIndex(), 7);
    EXPECT_NE(&uiManager(engine), before) << "the level was loaded afresh";
  }
}

TEST(Screens, NextButtonOfTheLevelCompleteScreenLoadsTheNextLevel) {
  Engine engine;
  startGameLevel(engine, 1);
  UIManager::currentState = State::LevelComplete;
  engine.run(150);  // the screen shows after 1.5 s and pops in over the next 0.65 s
  tl::GameObject& next = objectAt(engine.scene(), "UI/LevelComplete/Panel/NextButton");
  ASSERT_TRUE(next.activeInHierarchy());
  clickOn(engine, next);
  engine.step(kFrame);
  EXPECT_EQ(engine.activeBuildIndex(), 2);
  EXPECT_EQ(UIManager::currentState, State::Game);
  EXPECT_EQ(game::SceneProgression::TotalFinishedScenes(), 2);
  // Fatal on a mismatch, because the next line indexes the list: start of level 1, its finish,
  // start of level 2.
  ASSERT_EQ(eventsOf("events").size(), 3u);
  EXPECT_EQ(eventsOf("events")[1]["parameters"]["result"], "complete");
}

TEST(Screens, WalletLabelsShowTheBalancesAsPlainNumbers) {
  Engine engine;
  startGameLevel(engine, 1);
  const tl::Scene& s = engine.scene();
  game::MoneyManager::SetCountOfMoney(1234);
  game::GunMoneySystem::SetCountOfGunMoney(56);
  engine.step(kFrame);
  EXPECT_EQ(objectAt(s, "UI/HUD/MoneyLabel").getComponent<tl::Label>()->text, "1234");
  EXPECT_EQ(objectAt(s, "UI/HUD/GunMoneyLabel").getComponent<tl::Label>()->text, "56");
  // Whatever the wallet does with a negative amount, the label has to read 0 and show no minus
  // sign.
  game::MoneyManager::SetCountOfMoney(-5);
  engine.step(kFrame);
  EXPECT_EQ(objectAt(s, "UI/HUD/MoneyLabel").getComponent<tl::Label>()->text, "0");
}

}  // namespace
