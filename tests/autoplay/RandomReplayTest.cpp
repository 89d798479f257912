// After the last level the game goes on with levels picked at random from level 5 on, and the
// built-in player wins each of them, one after the other in one run of the game, on the save the
// campaign ends with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndOfCampaignSave.h"
#include "framework/SavedState.h"
#include "game/GameRegistration.h"
#include "game/autoplay/Autoplayer.h"
#include "persistence/Keys.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "ui/UIManager.h"

namespace {

using game::UIManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLastLevel = 10;
constexpr int kFirstRandomLevel = 5;

// Runs frames until the level being played ends (at most 15 minutes of game time).
UIManager::GameState playToTheEnd(tl::Engine& engine) {
  for (int i = 0; i < 15 * 60 * 60 && UIManager::currentState == UIManager::GameState::Game; ++i) engine.step(kFrame);
  return UIManager::currentState;
}

// Runs frames until the next level has loaded and started (the autoplayer taps "NEXT" once the
// level-complete screen has grown in).
bool goOn(tl::Engine& engine) {
  for (int i = 0; i < 10 * 60 && UIManager::currentState != UIManager::GameState::Game; ++i) engine.step(kFrame);
  return UIManager::currentState == UIManager::GameState::Game;
}

TEST(RandomReplay, AfterTheLastLevelEachLevelPickedAtRandomFromLevel5OnIsWon) {
  tl::useInMemoryPrefs();
  // With seed 5 the game picks levels 9 and then 5 after level 10: three different levels, and not
  // levels 6 and 7, which have no content yet. Any pick from 5 to 10 is checked the same way.
  tl::Engine engine(tl::EngineConfig{5, false});
  game::setUpEngine(engine);
  for (const auto& [key, value] : testing_support::endOfCampaignSave()) tl::prefs().setInt(key, value);
  game::savedState().set(keys::CurrentScene, kLastLevel);  // on the last level, as a campaign reaches it
  game::savedState().set(keys::TotalFinishedScenes, kLastLevel);
  ASSERT_EQ(engine.sceneCount(), kLastLevel + 1) << "the boot scene and levels 1 to 10";
  auto player = game::autoplay::Autoplayer::attach(engine);
  engine.loadScene(kLastLevel);
  engine.step(kFrame);

  std::vector<int> won;
  for (int round = 0; round < 3; ++round) {
    const int level = engine.activeBuildIndex();
    SCOPED_TRACE("level " + std::to_string(level));
    if (round == 0) EXPECT_EQ(level, kLastLevel);
    else {
      EXPECT_GE(level, kFirstRandomLevel);
      EXPECT_LE(level, kLastLevel);
      EXPECT_EQ(game::savedState().get(keys::LastLoadedRandom, -1), level) << "the pick is saved";
    }
    ASSERT_EQ(playToTheEnd(engine), UIManager::GameState::LevelComplete);
    won.push_back(level);
    ASSERT_TRUE(goOn(engine)) << "the next level loads after NEXT";
    EXPECT_EQ(game::savedState().get(keys::CurrentScene, 0), kLastLevel + 1)
        << "the list stays used up: every win picks again";
    EXPECT_EQ(game::savedState().get(keys::TotalFinishedScenes, 0), kLastLevel + round + 1) << "every win counts";
  }
  EXPECT_EQ(won.size(), 3u);
  EXPECT_EQ(game::savedState().get(keys::UpgradeCountTime, 0), 16) << "the army keeps its top rank";
  UIManager::resetStatics();
}

}  // namespace
