// The tap-to-start menu over the running level, the level labels and the goal line every
// shipped level states when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MenuTestSupport.h"
#include "framework/SceneProgression.h"
#include "territory/BanditSpawnController.h"
#include "territory/WinConditionController.h"
#include "territory/WinConditionsController.h"

using namespace testing_support;
using game::StartMenu;
using tl::Engine;
using State = game::UIManager::GameState;

namespace {

// Full paths from the scene root. objectAt compares them whole, finds inactive objects too and
// throws when nothing matches, so a renamed or moved object ends a test with an exception.
constexpr const char* kView = "UI/StartMenu/View";
constexpr const char* kMoneyPanel = "UI/FinishScreens/MoneyPanel";
constexpr const char* kGoalPanel = "UI/HUD/GoalBanner/Panel";

// Drives one run through two levels: level 1 waits for a tap, then level 6, loaded in the same
// engine, must start with no input.
TEST(StartMenu, TheFirstReleaseHidesItAndStartsTheLevelOnceAndLaterLevelsStartWithoutIt) {
  Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/true);
  engine.step(kFrame);  // the level loads and starts
  SignalCount<StartMenu::OnStartLevel> started(busOf(engine));
  engine.step(kFrame);
  // Holds for level 1 only. Once loadScene has replaced the scene, the checks below ask
  // engine.scene() again.
  const tl::Scene& s = engine.scene();
  ASSERT_TRUE(objectAt(s, kView).activeInHierarchy());
  EXPECT_EQ(game::UIManager::currentState, State::Game);  // an overlay: the level runs behind it
  EXPECT_FALSE(objectAt(s, kMoneyPanel).activeSelf());
  EXPECT_FALSE(objectAt(s, kGoalPanel).activeSelf());

  tl::Input& input = tl::Input::of(engine);
  input.pointerDown({300, 500});
  engine.run(5);  // held: not yet a tap
  EXPECT_TRUE(objectAt(s, kView).activeInHierarchy());
  EXPECT_EQ(started.count, 0);
  input.pointerUp();
  engine.step(kFrame);
  // activeSelf, not activeInHierarchy: the parent goes inactive as well, which would hide a view
  // that was never switched off itself.
  EXPECT_FALSE(objectAt(s, kView).activeSelf());
  EXPECT_FALSE(objectAt(s, "UI/StartMenu").activeSelf());
  EXPECT_EQ(started.count, 1);
  EXPECT_TRUE(objectAt(s, kMoneyPanel).activeSelf());
  EXPECT_TRUE(objectAt(s, kGoalPanel).activeSelf());
  // A further press and release after the menu has gone must not fire the start signal again.
  clickOn(engine, objectAt(s, "UI/HUD/LevelLabel"));
  EXPECT_EQ(started.count, 1);

  // The next level of the same run starts by itself, one frame in, and says its goal for 5 s.
  engine.loadScene(6);
  engine.step(kFrame);
  // Subscribed between the level's first and second frames, because the signal comes in the
  // second; a counter made after that step would miss it.
  SignalCount<StartMenu::OnStartLevel> next(busOf(engine));
  engine.step(kFrame);
  EXPECT_EQ(next.count, 1);
  EXPECT_FALSE(objectAt(engine.scene(), kView).activeSelf());
  EXPECT_TRUE(objectAt(engine.scene(), kGoalPanel).activeSelf());
  // 302 frames: five seconds at 60 a second, and two to spare.
  engine.run(5 * 60 + 2);
  EXPECT_FALSE(objectAt(engine.scene(), kGoalPanel).activeSelf());
  EXPECT_EQ(next.count, 1);
}

// Brackets the delay between the tap and the start signal: not yet after three frames from the
// first release, about 0.05 s, but done after 15 more, about 0.3 s in all.
TEST(StartMenu, WithASquashObjectTheLevelStartsAMomentAfterTheTap) {
  Engine engine;
  loadGameLevel(engine, 6, /*withMenu=*/true);
  engine.step(kFrame);
  SignalCount<StartMenu::OnStartLevel> started(busOf(engine));
  StartMenu& menu = startMenuOf(engine);
  // Set before the tap, since having this object is what makes the menu put off the start. Without
  // it the signal comes in the frame of the release, as the test above shows.
  menu._squashObject = &objectAt(engine.scene(), kView);
  engine.step(kFrame);
  tl::Input& input = tl::Input::of(engine);
  input.pointerDown({300, 500});
  engine.step(kFrame);
  input.pointerUp();
  input.pointerDown({300, 500});  // a second tap while the first is answered changes nothing
  engine.run(2);
  input.pointerUp();
  engine.step(kFrame);
  EXPECT_EQ(started.count, 0);
  EXPECT_TRUE(menu.isShowing());
  engine.run(15);  // 0.25 s
  EXPECT_EQ(started.count, 1);
  EXPECT_FALSE(objectAt(engine.scene(), "UI/StartMenu").activeSelf());
}

// A save on which the player has reached `buildIndex` through the campaign.
void loadReachedLevel(Engine& engine, int buildIndex, bool withMenu) {
  // The in-memory store comes first, so that the progress set below does not land in a saved state
  // on disk.
  tl::useInMemoryPrefs();
  game::setUpEngine(engine);
  game::SceneProgression::SetCurrentScene(buildIndex);
  game::SceneProgression::SetTotalFinishedScenes(buildIndex);
  // A static flag that outlives the engine, so each call sets it, false included, and does so
  // before the scene loads.
  game::StartMenu::showAtFirstLevel = withMenu;
  engine.loadScene(buildIndex);
  // Two frames, because without the menu a level starts itself in its second one; the goal panel
  // is up only after that.
  engine.run(2);
}

TEST(LevelLabels, EachLevelShowsItsNumberAndNameOnTheMenuAndTheHud) {
  for (int b = 1; b <= 10; ++b) {
    SCOPED_TRACE("build index " + std::to_string(b));
    Engine engine;
    loadReachedLevel(engine, b, /*withMenu=*/true);
    const tl::Scene& s = engine.scene();
    const std::string name = descriptionsOf(s).nameFor(b);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(labelText(s, "UI/StartMenu/View/Title"), "TURFLINE");
    EXPECT_EQ(labelText(s, "UI/StartMenu/View/LevelNumber"), "LEVEL " + std::to_string(b));
    EXPECT_EQ(labelText(s, "UI/StartMenu/View/LevelName"), name);
    EXPECT_EQ(labelText(s, "UI/HUD/LevelLabel"), "LEVEL " + std::to_string(b));
    EXPECT_EQ(labelText(s, "UI/HUD/GoalBanner/Panel/Name"), name);
  }
  // With false the label is the bare number, without the "LEVEL " that the scene's labels carry.
  EXPECT_EQ(game::LevelText::labelFor(12, false), "12");
}

TEST(StartMenu, ShowsTheControlsOfTheDeviceInUse) {
  Engine engine;
  loadGameLevel(engine, 6, /*withMenu=*/true);
  engine.run(2);
  const std::string path = std::string(kView) + "/Controls";
  std::set<std::string> seen;
  // The gamepad stays last: the check after the loop reads the text left on screen and expects it
  // to mention a stick.
  for (tl::InputDevice d : {tl::InputDevice::KeysAndMouse, tl::InputDevice::Touch, tl::InputDevice::Gamepad}) {
    tl::Input::of(engine).setDevice(d);
    engine.step(kFrame);
    const std::string text = labelText(engine.scene(), path);
    EXPECT_FALSE(text.empty());
    seen.insert(text);
  }
  // The set drops repeats, so three entries mean that no two devices share a text.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NE(labelText(engine.scene(), path).find("stick"), std::string::npos);
}

// Spells a count as the goal lines do: 3 gives "three", 0 gives "no", and 9 or more falls past the
// table to "many".
const char* numberWord(size_t n) {
  static const char* words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};
  return n < std::size(words) ? words[n] : "many";
}

TEST(GoalLines, EveryShippedLevelStatesItsGoalInOneLineWhenItStarts) {
  std::set<std::string> names;
  Engine probe;
  game::setUpEngine(probe);
  // Build index 0 is the boot scene, not a level, so 11 scenes would make levels 1 to 10.
  const int levels = probe.sceneCount() - 1;
  for (int b = 1; b <= levels; ++b) {
    SCOPED_TRACE("build index " + std::to_string(b));
    Engine engine;
    loadReachedLevel(engine, b, /*withMenu=*/false);
    const tl::Scene& s = engine.scene();
    const game::LevelDescriptions& table = descriptionsOf(s);
    const std::string goal = table.goalFor(b);
    // An empty goal ends the whole test here, while the expectations below let the remaining
    // levels be checked.
    ASSERT_FALSE(goal.empty());
    EXPECT_EQ(goal.find('\n'), std::string::npos);
    EXPECT_LE(goal.size(), 80u);
    names.insert(table.nameFor(b));
    EXPECT_TRUE(objectAt(s, kGoalPanel).activeInHierarchy());
    EXPECT_EQ(labelText(s, "UI/HUD/GoalBanner/Panel/Goal"), goal);
    // The line names the way the level is won, once the level has its win condition.
    if (s.findObjectOfType<territory::WinConditionsController>()) {
      // The number is counted in the loaded scene, so adding a barracks without rewording the goal
      // fails: three of them need "all three barracks" in the line.
      const auto barracks = s.findObjectsOfType<territory::BanditSpawnController>();
      EXPECT_NE(goal.find(std::string("all ") + numberWord(barracks.size()) + " barracks"), std::string::npos) << goal;
    } else if (s.findObjectOfType<territory::WinConditionController>()) {
      EXPECT_NE(goal.find("raise the flag"), std::string::npos) << goal;
    }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(levels));  // a name for each, none twice
}

}  // namespace
