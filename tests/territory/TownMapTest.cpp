// The town map on the start menu and the level-complete screen, and the new-town pop-up, on the
// shipped levels (the later levels' scenes may still be placeholders: the map and the pop-up go
// by build index, not by what a level holds).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../ui/MenuTestSupport.h"
#include "TempDir.h"
#include "framework/SceneProgression.h"
#include "game/HeadlessRunner.h"
#include "persistence/Keys.h"
#include "territory/MapTownsColoring.h"
#include "territory/NewTownPopUP.h"

using namespace testing_support;
using territory::MapTownsColoring;
using territory::NewTownPopUP;
using tl::Engine;
using State = game::UIManager::GameState;

namespace {

// Both maps use the same tree below these paths, TownN/RegionM, so a helper can take either path
// and read the matching region on the other map.
constexpr const char* kMenuMap = "UI/StartMenu/View/Map/Towns";
constexpr const char* kEndMap = "UI/LevelComplete/Panel/Map/Towns";
constexpr const char* kPopUp = "UI/HUD/NewTownPopUp";

// Puts the save in the state of a player who has reached buildIndex, then loads that level. The
// in-memory prefs come first so that the two progression writes land in them, and the menu flag is
// set before the load. No frame has run on return, so callers must run a few before reading what
// components set up.
void loadReachedLevel(Engine& engine, int buildIndex, bool withMenu) {
  tl::useInMemoryPrefs();
  game::setUpEngine(engine);
  game::SceneProgression::SetCurrentScene(buildIndex);
  game::SceneProgression::SetTotalFinishedScenes(buildIndex);
  game::StartMenu::showAtFirstLevel = withMenu;
  engine.loadScene(buildIndex);
}

MapTownsColoring& mapAt(const tl::Scene& s, const std::string& path) {
  return *objectAt(s, path).getComponent<MapTownsColoring>();
}

// k counts regions from 0 across all the towns, so build index b owns region b - 1. The at() call
// throws if the map has fewer regions, instead of reading past the end.
tl::Color colourOf(const MapTownsColoring& map, int k) {
  return map.regions.at(static_cast<size_t>(k))->getComponent<tl::Image>()->color;
}

// The colour a region has before any map touches it: the same region on the map that has not started.
tl::Color untouched(const tl::Scene& s, const std::string& otherMap, int k) {
  // The towns hold regions 1 to 3, 4 to 6 and 7 to 10, while k starts at 0: k = 2 gives
  // Town1/Region3, k = 3 gives Town2/Region4 and k = 9 gives Town3/Region10. The result is a valid
  // reference colour only while otherMap has not begun its own colouring.
  return objectAt(s, otherMap + "/Town" + std::to_string(k < 3 ? 1 : k < 6 ? 2 : 3) + "/Region" + std::to_string(k + 1))
      .getComponent<tl::Image>()
      ->color;
}

// Tweened colours land on their end within float rounding.
bool same(const tl::Color& a, const tl::Color& b) {
  // Alpha is compared as well, so a region with the right tint but a half-finished fade does not
  // pass.
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
         std::abs(a.a - b.a) < 1e-5f;
}

// Counts frames at 60 a second, not game time, so it also ends while the time scale is 0. Adding
// 0.5 rounds to the nearest frame: 0.35 s is 21 frames even if the product comes out just below
// 21.
void runSeconds(Engine& engine, double seconds) { engine.run(static_cast<int>(seconds * 60 + 0.5)); }

TEST(TownMap, TheMenuMapColoursTheLevelsWonAndBlinksTheCurrentOneForEveryBuildIndex) {
  // Each build index gets a new engine and new prefs, so no colour, pop-up record or time scale
  // carries over from the level before.
  for (int b = 1; b <= 10; ++b) {
    SCOPED_TRACE("build index " + std::to_string(b));
    Engine engine;
    loadReachedLevel(engine, b, /*withMenu=*/true);
    engine.run(3);
    const tl::Scene& s = engine.scene();
    MapTownsColoring& map = mapAt(s, kMenuMap);
    ASSERT_EQ(map.towns.size(), 3u);
    ASSERT_EQ(map.regions.size(), 10u);
    const int c = b - 1;
    EXPECT_EQ(map.blinkingRegion(), c);
    for (int k = 0; k < 10; ++k) {
      // Only the regions below c are won. The current one still has its untouched colour here,
      // because three frames are too few for the blink to have moved it. The level-complete map
      // serves as reference since that screen has not opened.
      const tl::Color expected = k < c ? map.conquerColor : untouched(s, kEndMap, k);
      EXPECT_EQ(colourOf(map, k), expected) << "region " << k;
    }
    // With towns ending at levels 3 and 6 this skips build indices 4 and 7, where the colour would
    // stand still and the two checks below could not hold.
    if (NewTownPopUP::newTownAt(b, {3, 6}) != 0) continue;  // the pop-up stops the time, and the blink
    runSeconds(engine, 0.35 + 0.5);
    // Both inequalities are needed: the first shows that the blink has left its starting colour,
    // the second that it has not stopped at the conquered one.
    EXPECT_NE(colourOf(map, c), untouched(s, kEndMap, c)) << "on its way to the conquered colour";
    EXPECT_NE(colourOf(map, c), map.conquerColor);
  }
}

TEST(TownMap, TheEndScreenColoursTheRegionJustWonUnderTheStarsAndStartsTheNextOne) {
  // Level 3 has a next region to start, while level 10 is the last and covers the end of the map.
  for (int b : {3, 10}) {
    SCOPED_TRACE("build index " + std::to_string(b));
    Engine engine;
    loadReachedLevel(engine, b, /*withMenu=*/false);
    engine.run(2);
    // Setting the state directly opens the end screen without the level being played to a win.
    game::UIManager::currentState = State::LevelComplete;
    runSeconds(engine, 1.5 + 0.1);
    const tl::Scene& s = engine.scene();
    ASSERT_TRUE(objectAt(s, kEndMap).activeInHierarchy());
    MapTownsColoring& map = mapAt(s, kEndMap);
    const int c = b - 1;
    // The panel is already open at 1.6 s, but the region just won has not begun to change. The
    // menu map is the reference here because this load left the start menu out.
    EXPECT_EQ(colourOf(map, c), untouched(s, kMenuMap, c));  // not yet
    // Covers the remaining steps of the sequence with 0.1 s to spare, which is 2.05 s on top of
    // the 1.6 s already run. Shortening it would read the colours in mid-tween.
    runSeconds(engine, 0.45 + 0.75 + 0.75 + 0.1);
    // The bound includes c, since the level just won now counts as conquered, unlike on the menu
    // map.
    for (int k = 0; k <= c; ++k) EXPECT_TRUE(same(colourOf(map, k), map.conquerColor)) << "region " << k;
    const tl::GameObject* stars = map.particleStars.tryGet();
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->activeInHierarchy());
    EXPECT_EQ(stars->parent(), map.regions[static_cast<size_t>(c)].tryGet());
    // The next region blinks; after the last region of the map nothing does.
    EXPECT_EQ(map.blinkingRegion(), c + 1 < 10 ? c + 1 : -1);
  }
}

TEST(TownMap, InTheRandomReplayEveryRegionIsConqueredAndTheReplayedOneBlinks) {
  Engine engine;
  loadReachedLevel(engine, 10, /*withMenu=*/false);
  engine.run(2);
  // Set only after level 10 has loaded without its menu, so that the replayed level is the one
  // that opens with the start panel.
  game::StartMenu::showAtFirstLevel = true;
  progression(engine).LoadNextScene(true);
  engine.run(3);
  const tl::Scene& s = engine.scene();
  // The replayed level is picked at random, so every later expectation is derived from r or holds
  // for the whole range.
  const int r = engine.activeBuildIndex();
  ASSERT_GE(r, game::SceneProgression::kFirstRandomLevel);
  ASSERT_LE(r, 10);
  // The number goes on counting past the last shipped level, from 10 finished to 11, while the
  // name belongs to the scene that was really loaded.
  EXPECT_EQ(labelText(s, "UI/StartMenu/View/LevelNumber"), "LEVEL 11");
  EXPECT_EQ(labelText(s, "UI/HUD/LevelLabel"), "LEVEL 11");
  EXPECT_EQ(labelText(s, "UI/StartMenu/View/LevelName"), descriptionsOf(s).nameFor(r));
  MapTownsColoring& map = mapAt(s, kMenuMap);
  EXPECT_EQ(map.blinkingRegion(), r - 1);
  // The replayed region is left out because its colour is in motion.
  for (int k = 0; k < 10; ++k)
    if (k != r - 1) {
      EXPECT_EQ(colourOf(map, k), map.conquerColor) << "region " << k;
    }

  // Its level-complete screen shows the whole map conquered, with nothing left blinking.
  clickOn(engine, objectAt(s, "UI/StartMenu/View/Title"));
  objectAt(s, kPopUp).getComponent<NewTownPopUP>()->ClosePopUp();  // open if the replay picked level 7
  game::UIManager::currentState = State::LevelComplete;
  runSeconds(engine, 1.5 + 0.45 + 0.75 + 0.75 + 0.2);
  MapTownsColoring& end = mapAt(s, kEndMap);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(same(colourOf(end, k), end.conquerColor)) << "region " << k;
  // With all ten regions conquered there is no next region, and -1 stands for none.
  EXPECT_EQ(end.blinkingRegion(), -1);
}

TEST(NewTownPopUp, OpensAtTheFirstLevelOfEachNewTownOnly) {
  struct Case {
    int firstTownLvl, secondTownLvl;
    std::vector<int> firstAt, secondAt;
  };
  // The two limits are the last levels of the first and second towns, so each pop-up belongs to
  // the level after: limits 3 and 6 give 4 and 7, limits 5 and 12 give 6 and 13.
  for (const Case& c : {Case{3, 6, {4}, {7}}, Case{5, 12, {6}, {13}}}) {
    for (int b = 0; b <= 14; ++b) {
      // The lists are used as sets: 1 means the second town opens at b, 2 the third, and 0 no new
      // town.
      const int expected = std::count(c.firstAt.begin(), c.firstAt.end(), b) ? 1
                           : std::count(c.secondAt.begin(), c.secondAt.end(), b) ? 2 : 0;
      EXPECT_EQ(NewTownPopUP::newTownAt(b, {c.firstTownLvl, c.secondTownLvl}), expected) << "build index " << b;
    }
  }
  // The shipped levels: the second town opens level 4, the third level 7.
  for (int b = 1; b <= 10; ++b) {
    SCOPED_TRACE("build index " + std::to_string(b));
    Engine engine;
    loadReachedLevel(engine, b, /*withMenu=*/false);
    // This run and the next stop at 18 and 24 frames, on either side of the pop-up's 0.35 s (21
    // frames).
    runSeconds(engine, 0.3);
    const tl::Scene& s = engine.scene();
    EXPECT_FALSE(objectAt(s, kPopUp + std::string("/Background")).activeSelf()) << "not before 0.35 s";
    runSeconds(engine, 0.1);
    const bool popUp = b == 4 || b == 7;
    EXPECT_EQ(objectAt(s, kPopUp + std::string("/Background")).activeSelf(), popUp);
    EXPECT_EQ(engine.time().timeScale(), popUp ? 0.0f : 1.0f);
    EXPECT_EQ(objectAt(s, kPopUp + std::string("/Background/Card/UptownBanner")).activeSelf(), b == 4);
    EXPECT_EQ(objectAt(s, kPopUp + std::string("/Background/Card/DowntownBanner")).activeSelf(), b == 7);
  }
}

TEST(NewTownPopUp, PausesTheGameUntilItsButtonAndDoesNotComeBackAfterARestart) {
  Engine engine;
  loadReachedLevel(engine, 4, /*withMenu=*/false);
  runSeconds(engine, 0.5);
  const tl::Scene& s = engine.scene();
  auto& popUp = *objectAt(s, kPopUp).getComponent<NewTownPopUP>();
  ASSERT_TRUE(popUp.isOpen());
  // Game time must stay exactly equal to this value, because frames at time scale 0 add nothing to
  // it.
  const double paused = engine.time().time();
  runSeconds(engine, 2);
  EXPECT_EQ(engine.time().time(), paused);
  // Being open is not enough to count as shown. The record is still missing here and is found in
  // the save only after the button has been clicked.
  EXPECT_FALSE(NewTownPopUP::shownBefore(4));
  clickOn(engine, objectAt(s, kPopUp + std::string("/Background/Card/CloseButton")));
  EXPECT_FALSE(popUp.isOpen());
  EXPECT_FALSE(objectAt(s, kPopUp + std::string("/Background")).activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  runSeconds(engine, 1);
  EXPECT_GT(engine.time().time(), paused + 0.9);
  EXPECT_EQ(game::savedState().get(keys::NewTownPopUpShown, 4, 0), 1);

  progression(engine).ReloadScene();
  // Runs well past the 0.35 s opening time, so a closed background means the saved record held the
  // pop-up back, not that it was still to come.
  runSeconds(engine, 1);
  ASSERT_EQ(engine.activeBuildIndex(), 4);
  EXPECT_FALSE(objectAt(engine.scene(), kPopUp + std::string("/Background")).activeSelf());
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST(NewTownPopUp, AnInputScriptClosesItWithATapOnItsButton) {
  TempDir dir;
  const auto script = dir / "close.json";
  // The default headless screen (1080 x 1920) at the canvas's reference size: the button sits
  // 240 below the centre.
  std::ofstream(script) << R"({"events": [{"frame": 40, "pointer": "down", "position": [540, 720]},
                                          {"frame": 42, "pointer": "up"}]})";
  game::RunOptions options;
  options.level = 4;
  options.frames = 120;
  tl::useInMemoryPrefs();  // a save that has not seen the pop-up
  // The run without a script is the control: it shows that the pop-up really stops the clock, so
  // the longer time below can only come from the tap.
  game::RunSummary untouched = game::runHeadless(options);
  EXPECT_NEAR(untouched.gameTime, 0.35, 0.05);  // stopped by the pop-up
  options.inputScript = script.string();
  // New prefs again, so that nothing saved by the first run can keep the pop-up from opening in
  // the second.
  tl::useInMemoryPrefs();
  game::RunSummary closed = game::runHeadless(options);
  // About 0.35 s pass before the pop-up and, with the tap ending at frame 42 of 120, about 1.3 s
  // after it. The bound of 1.2 is out of reach for a run that stays paused.
  EXPECT_GT(closed.gameTime, 1.2);
}

}  // namespace
