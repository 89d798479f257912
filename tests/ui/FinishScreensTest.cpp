// The framework's signal-driven finish: nothing in the game raises the finish signal, so these
// tests raise it on a shipped level's bus and watch the handler, its two screens, the money panel
// and the progress bar.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "economy/MoneySystem.h"
#include "platform/core/Log.h"
#include "platform/ui/Rect.h"
#include "ui/FinishScreens.h"
#include "ui/UiProgressView.h"

using namespace testing_support;
using game::FinishLevelHandler;
using tl::Engine;

namespace {

constexpr const char* kScreens = "UI/FinishScreens";

// A loaded level with its wallet and the balance before any signal. Tests compare against
// moneyBefore, not a fixed sum, so they hold whatever money the level starts with.
struct FinishLevel {
  Engine engine;
  game::MoneySystem* money = nullptr;
  int moneyBefore = 0;
  explicit FinishLevel(int level = 1) {
    loadGameLevel(engine, level, /*withMenu=*/false);
    // The components get a few frames to start before the balance is read as the baseline.
    engine.run(3);
    money = &componentIn<game::MoneySystem>(engine.scene());
    moneyBefore = money->PlayerMoney();
  }
  const tl::Scene& scene() { return engine.scene(); }
  // Asks for activeInHierarchy, so a part also counts as hidden when only one of its parents is
  // off.
  bool shown(const std::string& part) { return objectAt(scene(), std::string(kScreens) + "/" + part).activeInHierarchy(); }
  std::string text(const std::string& part) { return labelText(scene(), std::string(kScreens) + "/" + part); }
  // Fires on the scene's own bus, so the handler reacts within this call. The win test relies on
  // that when it finds the money panel gone before any further frame.
  void raise(bool win, int points, bool showPoints) {
    FinishLevelHandler::FinishSignal signal;
    signal.IsWin = win;
    signal.AmountOfPoints = points;
    signal.ShowPoints = showPoints;
    busOf(engine).Fire(signal);
  }
  // Runs until `seconds` of game time have passed since now (within a frame).
  void runFor(double seconds) {
    // The target is in game time, so this would never return with the time scale at 0. The 1e-9
    // keeps rounding in the summed frame times from costing one frame too many.
    const double until = engine.time().time() + seconds;
    while (engine.time().time() + 1e-9 < until) engine.step(kFrame);
  }
};

TEST(FinishLevelHandler, AWinPaysTheRewardAndOpensTheWinScreenAfterItsDelayOnce) {
  FinishLevel level;
  ASSERT_TRUE(level.shown("MoneyPanel"));  // from the level's start
  level.raise(true, 20, true);
  EXPECT_FALSE(level.shown("MoneyPanel"));
  // Stops two frames short of the 2 s delay, and the three frames further down cross it. Together
  // they pin both the reward and the screen to that moment.
  level.runFor(2.0 - 2 * kFrame);
  EXPECT_FALSE(level.shown("Success/View"));
  EXPECT_EQ(level.money->PlayerMoney(), level.moneyBefore);
  level.runFor(3 * kFrame);
  EXPECT_EQ(level.money->PlayerMoney(), level.moneyBefore + 20);
  ASSERT_TRUE(level.shown("Success/View"));
  EXPECT_TRUE(level.shown("Success/View/Panel/Earn"));
  EXPECT_EQ(level.text("Success/View/Panel/Earn/Amount"), "$20");
  EXPECT_EQ(level.text("Success/View/Panel/Level"), "Level 1");
  EXPECT_FALSE(level.shown("Fail/View"));

  // The second signal differs in result and amount, so had it been handled, the lose screen or the
  // balance would show it. The 3 s that follow outlast the 2 s delay, so a late reaction would be
  // caught too.
  tl::log::startCapture();
  level.raise(false, 50, true);
  level.runFor(3);
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("Ignore second time call", tl::LogLevel::Warning));
  EXPECT_FALSE(level.shown("Fail/View"));
  EXPECT_EQ(level.money->PlayerMoney(), level.moneyBefore + 20);

  // The win screen's button goes on to the next level.
  clickOn(level.engine, objectAt(level.scene(), std::string(kScreens) + "/Success/View/Panel/Button"));
  EXPECT_TRUE(runUntilScene(level.engine, 2));
}

TEST(FinishLevelHandler, ALossReportsTheFailAndOpensTheLoseScreenWithItsEarnedPanelHidden) {
  // Cleared before the level loads, so that a level_finish left by an earlier test cannot satisfy
  // the search below.
  services::journal().clear();
  FinishLevel level;
  // Asks for the points to be shown, yet a loss must keep the earned panel hidden and leave the
  // balance alone.
  level.raise(false, 20, true);
  level.runFor(2.0 + kFrame);
  ASSERT_TRUE(level.shown("Fail/View"));
  EXPECT_FALSE(level.shown("Fail/View/Panel/Earn"));
  EXPECT_EQ(level.text("Fail/View/Panel/Level"), "Level 1");
  EXPECT_FALSE(level.shown("Success/View"));
  EXPECT_EQ(level.money->PlayerMoney(), level.moneyBefore);
  bool reported = false;
  // The journal may hold other events as well, so one entry that matches in name, result and level
  // number is enough.
  for (const auto& e : eventsOf("events"))
    if (e["event"] == "level_finish" && e["parameters"]["result"] == "fail" && e["parameters"]["level_number"] == 1)
      reported = true;
  EXPECT_TRUE(reported);
  // Its button replays the level.
  clickOn(level.engine, objectAt(level.scene(), std::string(kScreens) + "/Fail/View/Panel/Button"));
  EXPECT_TRUE(runUntilScene(level.engine, 1, 3));
}

TEST(UiProgressView, TheBarFillsItsShareOfTheFullWidthBetweenTheTwoLevelNumbers) {
  FinishLevel level(6);
  auto& view = componentIn<game::UiProgressView>(level.scene());
  auto* bar = objectAt(level.scene(), std::string(kScreens) + "/Progress/Panel/Bar").getComponent<tl::Rect>();
  // Must be read before the first UpdateData, which overwrites the bar's width. Every expected
  // width below is a share of this one.
  const float full = bar->size.x;
  ASSERT_GT(full, 0);
  EXPECT_FALSE(level.shown("Progress/Panel"));  // no component of the game supplies progress
  struct Case {
    game::UiProgressData data;
    float width;
  };
  // The share is capped at the full width, so 1.5 gives full and not one and a half times it. The
  // last case hides the panel, yet the bar goes to half and both numbers still change.
  for (const Case& c : {Case{{true, 0.25f, 3, 4}, full * 0.25f}, Case{{true, 0.0f, 1, 2}, 0.0f},
                        Case{{true, 1.5f, 9, 10}, full}, Case{{false, 0.5f, 5, 6}, full * 0.5f}}) {
    SCOPED_TRACE(c.data.ProgressProc);
    view.UpdateData(c.data);
    EXPECT_EQ(level.shown("Progress/Panel"), c.data.IsActiveView);
    EXPECT_FLOAT_EQ(bar->size.x, c.width);
    EXPECT_EQ(level.text("Progress/Panel/Current"), std::to_string(c.data.CurrentLevel));
    EXPECT_EQ(level.text("Progress/Panel/Next"), std::to_string(c.data.NextLevel));
  }
}

}  // namespace
