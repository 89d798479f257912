// The cooldown timer of the timed facilities and its gauge, on the game's timer canvas template.
#include <gtest/gtest.h>

#include <limits>

#include "FacilitiesTestSupport.h"
#include "framework/SavedState.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

using namespace facilities_test;
using facilities::Timer;

namespace {

// Fractions are dropped, not rounded, so 59.99 reads "00:59", and negative times read "00:00".
// Minutes never roll into hours: 3600 s is "60:00". The label is held at "999999:59". The case
// 59999999.0f already needs that limit, since the nearest float is 60000000, which would otherwise
// read 1000000 minutes.
TEST(Timer, LabelsAreMinutesAndSecondsWithTwoDigitsEach) {
  const struct {
    float seconds;
    const char* label;
  } cases[] = {
      {59.99f, "00:59"}, {60, "01:00"}, {-3, "00:00"}, {0, "00:00"},    {5, "00:05"},
      {90, "01:30"},     {0.4f, "00:00"}, {3600, "60:00"}, {6000.5f, "100:00"},
      {59999999.0f, "999999:59"}, {3e38f, "999999:59"}, {std::numeric_limits<float>::infinity(), "999999:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(Timer::FormatTime(c.seconds), c.label) << c.seconds;
}

// The car's timer canvas, hidden until the garage is bought, in a level that loads again.
struct CarTimerLevel {
  // Held here, outside the engine, so the remaining cooldown outlives each load of the scene.
  std::shared_ptr<facilities::TimerScriptableObject> asset;
  tl::Engine engine;

  explicit CarTimerLevel(std::shared_ptr<facilities::TimerScriptableObject> a) : asset(std::move(a)) {
    // Done once per level and not in load(), so what the first purchase saved is still there when
    // the level loads again.
    tl::useInMemoryPrefs();
  }
  // The canvas is hidden while the scene is being built, before the first step, so that step takes
  // nothing off the asset's time.
  void load() {
    testing_support::loadAndStep(engine, [this](tl::Scene& s) { placeTimer(s, "CarTimer", asset, 1).setActive(false); });
  }
  // What the garage's pay zone does on completion: marks the purchase and shows the canvas.
  void buy() {
    // The mark is set while the canvas is still hidden, so the timer already has it on its first
    // visible frame.
    timerOf(engine.scene(), "CarTimer").SetIsFirstTime(true);
    at(engine.scene(), "CarTimer").setActive(true);
  }
  std::string shows() const { return shown(engine.scene(), "CarTimer"); }
};

TEST(Timer, TheFirstPurchaseEverIsReadyAtOnceAndTheNextLoadShowsTheCooldownLeft) {
  CarTimerLevel level(timerAsset(90, 90));
  level.load();
  level.buy();
  level.engine.run(2);
  EXPECT_EQ(level.shows(), "00:00");
  EXPECT_TRUE(timerOf(level.engine.scene(), "CarTimer").IsReady());
  EXPECT_EQ(game::savedState().getInt("OpenedFirstTime1", 0), 1);
  EXPECT_FLOAT_EQ(level.asset->currentTime, 90) << "the zeroing leaves the asset as it was";

  // OpenedFirstTime1 is saved by now, so the same buy() no longer zeroes the timer and the asset's
  // untouched 90 s start to run.
  level.load();
  level.buy();
  level.engine.step(kFrame);
  EXPECT_EQ(level.shows(), "01:29") << "90 s less the first frame";
  // With the frame above about 20.5 s have passed, leaving 69.5 s. The half second keeps the label
  // clear of a whole-second boundary, where one frame more or less would change it.
  level.engine.run(static_cast<int>(20.5f / kFrame));
  EXPECT_EQ(level.shows(), "01:09");
  EXPECT_FALSE(timerOf(level.engine.scene(), "CarTimer").IsReady());

  // The cooldown goes on in the asset across loads, while no timer of it shows.
  const float left = level.asset->currentTime;
  level.load();
  level.engine.run(60);
  EXPECT_FLOAT_EQ(level.asset->currentTime, left) << "a hidden timer does not count";
  level.buy();
  level.engine.step(kFrame);
  EXPECT_EQ(level.shows(), Timer::FormatTime(left - kFrame));
}

// Here the canvas is visible from the load on, so the mark arrives at a running timer instead of
// before its first frame. The load's own step has already counted one frame, hence "01:29" before
// the purchase.
TEST(Timer, APurchaseWhileTheTimerShowsZeroesItOnTheNextFrame) {
  CarTimerLevel level(timerAsset(90, 90));
  testing_support::loadAndStep(level.engine, [&](tl::Scene& s) { placeTimer(s, "CarTimer", level.asset, 1); });
  EXPECT_EQ(level.shows(), "01:29");
  timerOf(level.engine.scene(), "CarTimer").SetIsFirstTime(true);
  level.engine.step(kFrame);
  EXPECT_EQ(level.shows(), "00:00");
  EXPECT_EQ(game::savedState().getInt("OpenedFirstTime1", 0), 1);
}

// 60 - 59.995 is 0.005, inside the hundredth, so counting starts from 60.
TEST(Timer, AnAssetWithinOneHundredthOfItsCooldownStartsFromTheFullCooldown) {
  CarTimerLevel level(timerAsset(60, 59.995f));
  level.load();
  at(level.engine.scene(), "CarTimer").setActive(true);
  level.engine.step(kFrame);
  EXPECT_EQ(level.shows(), "00:59");
  // The label cannot tell the two starts apart, as 59.995 less a frame also reads "00:59". The
  // tolerance here is far below the 0.005 s between them.
  EXPECT_NEAR(level.asset->currentTime, 60 - kFrame, 1e-4);
}

TEST(Timer, TwoTimersSharingAnAssetCountItDownOnceAFrame) {
  auto shared = timerAsset(10, 10);
  // The control: an asset with a single timer, which the shared one must match.
  auto alone = timerAsset(10, 10);
  {
    tl::useInMemoryPrefs();
    tl::Engine engine;
    testing_support::loadAndStep(engine, [&](tl::Scene& s) {
      placeTimer(s, "RocketTimerA", shared, 2);
      placeTimer(s, "RocketTimerB", shared, 2);
      placeTimer(s, "SniperTimer", alone, 3);
    });
    // The load has already stepped one frame, so this makes 60.
    engine.run(59);  // one second in all
    // Counting once per timer instead of once per frame would leave 8.
    EXPECT_NEAR(shared->currentTime, 9, 1e-3);
    EXPECT_FLOAT_EQ(shared->currentTime, alone->currentTime);
    EXPECT_EQ(shown(engine.scene(), "RocketTimerA"), "00:09");
    EXPECT_EQ(shown(engine.scene(), "RocketTimerB"), "00:09");
  }
  // Every engine counts its frames from 1: the first frame of the next one counts too.
  for (int run = 1; run <= 2; ++run) {
    // The second pass is the telling one: the asset was last counted in a frame 1 and now meets
    // another frame 1, from a new engine. Taking the two for the same frame would leave 9 - 1/60
    // instead of 9 - 2/60.
    tl::Engine again;
    testing_support::loadAndStep(again, [&](tl::Scene& s) { placeTimer(s, "RocketTimerA", shared, 2); });
  }
  EXPECT_NEAR(shared->currentTime, 9 - 2 * kFrame, 1e-4);
}

TEST(TimeFillingImage, FillsAsTheCooldownRunsOut) {
  auto asset = timerAsset(60, 0);
  tl::useInMemoryPrefs();
  tl::Engine engine;
  testing_support::loadAndStep(engine, [&](tl::Scene& s) { placeTimer(s, "CarTimer", asset, 1); });
  engine.step(kFrame);
  EXPECT_FLOAT_EQ(gauge(engine.scene(), "CarTimer"), 1) << "ready: full";

  // The cooldown is written to the asset at once, before any frame runs, as the next line checks.
  timerOf(engine.scene(), "CarTimer").StartCooldown(asset->time);
  EXPECT_FLOAT_EQ(asset->currentTime, 60);
  engine.step(kFrame);
  EXPECT_NEAR(gauge(engine.scene(), "CarTimer"), 0, 0.01) << "a cooldown just started: empty";
  // About 30 of the 60 s are gone, so the gauge is half full.
  engine.run(static_cast<int>(30 / kFrame));
  EXPECT_NEAR(gauge(engine.scene(), "CarTimer"), 0.5, 0.01);
  // The total is now about 61 s, past the end of the cooldown, yet the gauge must stop at exactly
  // 1.
  engine.run(static_cast<int>(31 / kFrame));
  EXPECT_FLOAT_EQ(gauge(engine.scene(), "CarTimer"), 1);
  EXPECT_EQ(shown(engine.scene(), "CarTimer"), "00:00") << "overshoot below 0 shows 00:00";
}

// With a cooldown of 0 the share of time left has no meaning, so the gauge stays at 1 and a
// warning names the object it sits on.
TEST(TimeFillingImage, AnAssetWithoutACooldownKeepsTheGaugeFullAndSaysWhy) {
  auto asset = timerAsset(0, 0);
  tl::useInMemoryPrefs();
  tl::Engine engine;
  // Capturing starts before the load, so a warning given while the scene is set up is caught as
  // well as one from a later frame.
  tl::log::startCapture();
  testing_support::loadAndStep(engine, [&](tl::Scene& s) { placeTimer(s, "CarTimer", asset, 1); });
  engine.step(kFrame);
  tl::log::stopCapture();
  EXPECT_FLOAT_EQ(gauge(engine.scene(), "CarTimer"), 1);
  EXPECT_TRUE(tl::log::capturedContains("CarTimer/Gauge", tl::LogLevel::Warning));
  EXPECT_TRUE(tl::log::capturedContains("has no cooldown", tl::LogLevel::Warning));
}

// A missing asset is survivable: the timer warns with the field's name and counts down by itself.
// The load's single step takes 90 s to just under, so the label is "01:29".
TEST(Timer, WithoutAnAssetItCountsItsOwnTimeAndNamesTheField) {
  tl::useInMemoryPrefs();
  tl::Engine engine;
  tl::log::startCapture();
  testing_support::loadAndStep(engine, [&](tl::Scene& s) { placeTimer(s, "CarTimer", nullptr, 1); });
  tl::log::stopCapture();
  EXPECT_TRUE(tl::log::capturedContains("_timerScriptableObject is not set", tl::LogLevel::Warning));
  EXPECT_EQ(shown(engine.scene(), "CarTimer"), "01:29") << "the level data's 90 s";
}

}  // namespace
