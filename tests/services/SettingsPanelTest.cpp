// The settings panel of level 1, the haptics switch and the game's haptic moments, the privacy
// text and the stand-by advertisements, through the real frame loop on the shipped content.
#include <gtest/gtest.h>

#include <filesystem>

#include "ui/MenuTestSupport.h"
#include "ui/ScreensTestSupport.h"
#include "framework/SavedState.h"
#include "platform/device/Documents.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "player/PlayerHealth.h"
#include "services/AdsSystem.h"
#include "services/FakeAdsProvider.h"
#include "services/HapticHandler.h"
#include "services/SettingsHandler.h"
#include "ui/FinishScreens.h"

using namespace testing_support;
using game::SettingsHandler;

namespace {

constexpr const char* kSettings = "UI/HUD/Settings";

struct SettingsPanel : ::testing::Test {
  tl::Engine engine;
  void SetUp() override {
    startGameLevel(engine, 1);
    // The counts belong to the process, so they are cleared once the level has started; each test
    // then counts from zero.
    tl::haptics().resetCounts();
  }
  // The relative path brings its own leading slash, and an empty one gives the settings object
  // itself.
  tl::GameObject& at(const std::string& relative) { return objectAt(engine.scene(), std::string(kSettings) + relative); }
  SettingsHandler& handler() { return *at("").getComponent<SettingsHandler>(); }
  // Press and release each get a frame, so that the game can see the pointer go down before it
  // comes up. The tap goes to a raw pixel and not to a particular object.
  void tapAt(tl::Vec2 pixel) {
    tl::Input& input = tl::Input::of(engine);
    input.pointerDown(pixel);
    engine.step(kFrame);
    input.pointerUp();
    engine.step(kFrame);
  }
};

TEST_F(SettingsPanel, TheSettingsButtonOpensThePanelAndATapOutsideAnyUiClosesIt) {
  tl::GameObject& panel = at("/Panel");
  EXPECT_FALSE(panel.activeSelf());
  clickOn(engine, at("/SettingsButton"));
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(handler().isOpen());
  // A tap on a button inside the open panel leaves it open.
  clickOn(engine, at("/Panel/PrivacyButton"));
  EXPECT_TRUE(panel.activeSelf());
  // A tap on the scene closes it.
  tapAt({540, 300});
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(handler().isOpen());
  // Opening twice in a row closes it again.
  handler().OpenView();
  handler().OpenView();
  EXPECT_FALSE(panel.activeSelf());
}

// The button follows the level's start and finish signals, whatever it showed before them.
TEST(SettingsButton, ShowsAtTheLevelsStartAndHidesAtItsFinish) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/true);
  engine.run(2);
  tl::GameObject& button = objectAt(engine.scene(), std::string(kSettings) + "/SettingsButton");
  // Hidden by hand first, so that finding it active later can only be the work of the start
  // signal.
  button.setActive(false);
  tl::Input& input = tl::Input::of(engine);
  input.pointerDown({300, 500});
  engine.step(kFrame);
  input.pointerUp();
  engine.step(kFrame);  // the release starts the level
  // Makes sure that the tap really started the level; without that the check on the button would
  // prove nothing.
  ASSERT_FALSE(objectAt(engine.scene(), "UI/StartMenu").activeSelf());
  EXPECT_TRUE(button.activeSelf());
  // No frame passes between firing a signal and checking the button, so the listeners have to act
  // within Fire itself.
  busOf(engine).Fire(game::FinishLevelHandler::FinishSignal{});
  EXPECT_FALSE(button.activeSelf());
  busOf(engine).Fire(game::StartMenu::OnStartLevel{});
  EXPECT_TRUE(button.activeSelf());
}

TEST_F(SettingsPanel, TheHapticsSwitchIsSavedShowsItsStateAndSilencesThePulses) {
  // A new player has haptics on: the "off" switch shows.
  EXPECT_TRUE(SettingsHandler::IsHaptic());
  EXPECT_FALSE(at("/Panel/HapticOn").activeSelf());
  EXPECT_TRUE(at("/Panel/HapticOff").activeSelf());
  int played = 0;
  tl::haptics().setDevice([&](const tl::HapticPulse& p) {
    EXPECT_GT(p.strength, 0);
    EXPECT_GT(p.milliseconds, 0);
    ++played;
    return true;
  });
  clickOn(engine, at("/SettingsButton"));
  clickOn(engine, at("/Panel/HapticOff"));
  EXPECT_FALSE(SettingsHandler::IsHaptic());
  // The saved number is the reverse of the switch: 1 means haptics are off and 0 means they are
  // on. Reading it as a plain on flag would turn the choice round.
  EXPECT_EQ(tl::prefs().getInt("Haptic", -1), 1);
  EXPECT_TRUE(at("/Panel/HapticOn").activeSelf());
  EXPECT_FALSE(at("/Panel/HapticOff").activeSelf());
  game::HapticHandler::SmallHaptic();
  // With the switch off the pulse is not even requested, so the silence does not depend on the
  // device.
  EXPECT_EQ(tl::haptics().requested(), 0);

  clickOn(engine, at("/Panel/HapticOn"));
  EXPECT_TRUE(SettingsHandler::IsHaptic());
  EXPECT_EQ(tl::prefs().getInt("Haptic", -1), 0);
  game::HapticHandler::SmallHaptic();
  EXPECT_EQ(tl::haptics().requested(), 1);
  EXPECT_EQ(played, 1);
  // The device function refers to a local variable of this test, so it has to be removed before
  // the test returns and that variable is gone.
  tl::haptics().setDevice(nullptr);
  // No device: asked for, nothing played.
  game::HapticHandler::SmallHaptic();
  EXPECT_EQ(tl::haptics().requested(), 2);
  // The count stays at the one pulse that the device accepted, while the request without a device
  // still counted as asked for.
  EXPECT_EQ(tl::haptics().played(), 1);
}

TEST_F(SettingsPanel, AHitOnTheLeaderAndTheLevelsEndPulseOnlyWhileHapticsAreOn) {
  auto* leader = engine.scene().findWithTag("PlayerLeader");
  ASSERT_NE(leader, nullptr);
  auto* health = leader->getComponent<player::PlayerHealth>();
  ASSERT_NE(health, nullptr);
  health->TakeDamage(1);
  EXPECT_EQ(tl::haptics().requested(), 1);
  // The same hit is repeated with haptics off, so the unchanged count can only come from the
  // switch.
  SettingsHandler::SetIsHaptic(false);
  health->TakeDamage(1);
  EXPECT_EQ(tl::haptics().requested(), 1);
  SettingsHandler::SetIsHaptic(true);
  game::UIManager::currentState = game::UIManager::GameState::LevelFailed;
  // Two frames pass in the failed state, yet the count rises by just one, from 1 to 2: the level's
  // end pulses once and not on each frame.
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(tl::haptics().requested(), 2);
}

TEST_F(SettingsPanel, ThePrivacyButtonShowsThePrivacyTextShippedWithTheGame) {
  // The document store is shared by the process and may have counted earlier openings, so only the
  // difference is checked.
  const int before = tl::documents().openCount();
  clickOn(engine, at("/SettingsButton"));
  clickOn(engine, at("/Panel/PrivacyButton"));
  EXPECT_EQ(tl::documents().openCount(), before + 1);
  ASSERT_TRUE(tl::documents().lastOpened());
  // Taking the document also removes it, which is why the second take comes back empty. The
  // assertion before it guards the dereference.
  EXPECT_EQ(*tl::documents().take(), "PRIVACY.md");
  EXPECT_FALSE(tl::documents().take());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(game::contentDir()) / "PRIVACY.md"));
}

// A provider that is never ready. Its ShowAds fails the test, so AdsSystem has to ask IsAvailable
// first and answer the caller itself.
struct Unavailable final : game::IAdsProvider {
  void Init() override {}
  bool IsAvailable() override { return false; }
  void ShowAds(std::function<void(bool)>) override { ADD_FAILURE() << "an unavailable provider was asked to show"; }
};

TEST_F(SettingsPanel, TheStandByAdvertisementCompletesInTheSameFrame) {
  auto* ads = engine.scene().findObjectOfType<game::AdsSystem>();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(dynamic_cast<game::FakeAdsProvider*>(game::AdsSystem::provider()), nullptr);
  EXPECT_TRUE(ads->IsAvailable());
  std::vector<bool> results;
  const int64_t frame = engine.time().frameCount();
  // No frame is stepped here, so the callback must have run by the time ShowAds returns.
  ads->ShowAds([&](bool done) { results.push_back(done); });
  EXPECT_EQ(engine.time().frameCount(), frame);
  EXPECT_EQ(results, std::vector<bool>{true});

  game::AdsSystem::installProvider(std::make_unique<Unavailable>());
  EXPECT_FALSE(ads->IsAvailable());
  ads->ShowAds([&](bool done) { results.push_back(done); });
  // The second answer is false and arrives just as directly: a caller waiting on the callback is
  // answered even when nothing can be shown.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  // A scene made later keeps the provider the process has.
  startGameLevel(engine, 1);
  EXPECT_NE(dynamic_cast<Unavailable*>(game::AdsSystem::provider()), nullptr);
  // The provider outlives the scene and this test, so the stand-by one is put back for the tests
  // that follow.
  game::AdsSystem::installProvider(std::make_unique<game::FakeAdsProvider>());
}

}  // namespace
