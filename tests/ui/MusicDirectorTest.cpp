// The levels' music as shipped: the town's track in play, the menus' track under the tap-to-start
// menu and the finish screens, one fading into the other on real time.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "ScreensTestSupport.h"
#include "framework/SoundCues.h"
#include "platform/audio/SoundSource.h"
#include "ui/MusicDirector.h"
#include "ui/StartMenu.h"
#include "ui/UIManager.h"

using namespace testing_support;
using game::MusicDirector;
using game::UIManager;

namespace {

struct Music {
  MusicDirector* director = nullptr;
  tl::SoundSource *menu = nullptr, *town = nullptr;
  explicit Music(tl::Engine& engine) {
    director = engine.scene().findObjectOfType<MusicDirector>();
    if (!director) return;
    menu = director->menuMusic.tryGet();
    town = director->townMusic.tryGet();
  }
};

TEST(Music, EachTownHasItsTrackAndTheTrackPlaysThroughTheLevel) {
  const std::pair<int, const char*> cases[] = {{1, "town1"}, {3, "town1"}, {4, "town2"}, {6, "town2"}, {7, "town3"}, {10, "town3"}};
  for (auto [level, track] : cases) {
    SCOPED_TRACE(level);
    tl::Engine engine;
    startGameLevel(engine, level);
    Music m(engine);
    ASSERT_TRUE(m.director && m.menu && m.town);
    ASSERT_TRUE(m.town->clip);
    EXPECT_EQ(m.town->clip->name, track);
    EXPECT_TRUE(m.town->music && m.town->loop && m.menu->music && m.menu->loop);
    engine.run(120);  // two seconds: the fade is over
    EXPECT_TRUE(m.town->isPlaying());
    EXPECT_FLOAT_EQ(m.town->volume(), 0.3f) << "the level data's volume";
    EXPECT_FLOAT_EQ(m.menu->volume(), 0.0f);
  }
  UIManager::resetStatics();
}

TEST(Music, TheMenusTrackFadesInUnderTheStartMenuAndTheFinishScreensOnRealTime) {
  tl::Engine engine;
  loadGameLevel(engine, 1, /*withMenu=*/true);
  engine.step(kFrame);
  Music m(engine);
  ASSERT_TRUE(m.director);
  engine.run(120);
  ASSERT_TRUE(m.director->menuUp()) << "the tap-to-start menu is up";
  EXPECT_FLOAT_EQ(m.menu->volume(), 0.3f);
  EXPECT_FLOAT_EQ(m.town->volume(), 0.0f);
  EXPECT_TRUE(m.menu->isPlaying());

  tl::Input::of(engine).pointerDown({10, 10});
  engine.step(kFrame);
  tl::Input::of(engine).pointerUp();
  engine.run(45);  // halfway through the fade
  EXPECT_FALSE(m.director->menuUp());
  EXPECT_GT(m.town->volume(), 0.05f);
  EXPECT_LT(m.town->volume(), 0.25f);
  EXPECT_GT(m.menu->volume(), 0.05f);
  engine.run(75);
  EXPECT_FLOAT_EQ(m.town->volume(), 0.3f);
  EXPECT_FLOAT_EQ(m.menu->volume(), 0.0f);
  EXPECT_TRUE(m.menu->isPlaying()) << "the silent track goes on, to come back where it was";

  // The level won: the win sound, and the menus' track under the finish screen, even with game
  // time stopped.
  auto* cues = engine.scene().findObjectOfType<game::SoundCues>();
  ASSERT_NE(cues, nullptr);
  UIManager::currentState = UIManager::GameState::LevelComplete;
  engine.time().setTimeScale(0);
  engine.run(120);
  EXPECT_EQ(cues->played(game::Cue::Win), 1);
  EXPECT_EQ(cues->played(game::Cue::Lose), 0);
  EXPECT_FLOAT_EQ(m.menu->volume(), 0.3f);
  EXPECT_FLOAT_EQ(m.town->volume(), 0.0f);
  engine.time().setTimeScale(1);
  UIManager::resetStatics();
  game::StartMenu::resetStatics();
}

}  // namespace
