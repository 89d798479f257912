// The end of a base level: the win check over the bases, the flag pole the leader stands at, and
// the HUD arrow that leads there.
#include <gtest/gtest.h>

#include <cmath>

#include "FlagFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"

namespace territory_test {
namespace {

using State = game::UIManager::GameState;
// The cast drops the fraction, so a wait can come out up to a frame shorter than the time asked
// for.
int frames(float seconds) { return static_cast<int>(seconds / kFrame); }

// The bases fall in the order 0, 2, 1, so the one that completes the win is neither the first nor
// the last in the list.
TEST(Flag, TwoOfThreeBasesLeaveTheFlagShutAndTheThirdOpensItInTheFrameItFalls) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 3);
  ASSERT_EQ(f.win->bases().size(), 3u);
  engine.run(5);
  EXPECT_TRUE(f.arrowsOff()) << "marker and HUD arrow start off";
  EXPECT_EQ(f.arrowUI->Flag(), &f.flag->gameObject()) << "the flag gave the arrow its pole";

  ASSERT_TRUE(f.conquer(engine, 0));
  ASSERT_TRUE(f.conquer(engine, 2));
  // Thirty spare frames give a premature win time to show before the checks.
  engine.run(30);
  EXPECT_FALSE(f.win->isWon);
  EXPECT_FALSE(f.flag->isAllowedToUseFlag);
  EXPECT_TRUE(f.arrowsOff());

  // No frame is run between this and the checks below: conquer() returns in the frame of the fall,
  // so a win noticed a frame later would fail them.
  ASSERT_TRUE(f.conquer(engine, 1));
  EXPECT_TRUE(f.win->isWon) << "checked in the frame the last base fell";
  EXPECT_TRUE(f.flag->isAllowedToUseFlag);
  EXPECT_TRUE(f.flag->isActivated);
  EXPECT_TRUE(f.arrowsOn());
  EXPECT_EQ(game::UIManager::currentState, State::Game) << "usable, not yet raised";
}

// Entering the pole's area is what counts, not being in it: the leader stands there both before
// and after the flag opens, and isInside stays false until it has left and come back.
TEST(Flag, ALeaderAtThePoleBeforeTheLastBaseFallsMustStepOutAndInToLowerTheCloth) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  const float top = f.clothHeight();
  f.leaderToPole();
  engine.run(frames(1));
  EXPECT_FALSE(f.flag->isInside) << "the pole ignores the leader while a base stands";
  ASSERT_TRUE(f.conquer(engine, 0));
  engine.run(frames(1));
  EXPECT_FALSE(f.flag->isInside) << "still standing there does not count";
  EXPECT_FLOAT_EQ(f.clothHeight(), top);
  EXPECT_TRUE(f.marker->activeSelf());

  // Frames are run on both sides of the move, so the pole sees the leader outside before it sees
  // it inside again.
  f.leaderAway();
  engine.run(5);
  f.leaderToPole();
  engine.run(5);
  EXPECT_TRUE(f.flag->isInside);
  EXPECT_FALSE(f.marker->activeSelf()) << "the marker hides while the leader is at the pole";
  // At no more than 9 units a second, 0.3 s adds at most 2.7 units to the five frames already run;
  // a drop of more than 1 is well within that.
  engine.run(frames(0.3f));
  EXPECT_LT(f.clothHeight(), top - 1) << "the enemy cloth comes down";
}

TEST(Flag, TheClothComesDownEightThenGoesUpInThePlayersColourAndWinsPausingWhileTheLeaderIsAway) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  ASSERT_TRUE(f.conquer(engine, 0));
  const float top = f.clothHeight();
  auto* ring = f.flag->ringImage.tryGet();
  ASSERT_NE(ring, nullptr);
  f.leaderToPole();
  // A quarter of a second moves the cloth at most 2.25 of its 8 units, so the leader leaves while
  // it is still on the way down.
  engine.run(frames(0.25f));
  ASSERT_TRUE(f.flag->isInside);
  const float paused = f.clothHeight();
  const float ringPaused = ring->fillAmount();
  EXPECT_LT(paused, top);
  EXPECT_LT(ringPaused, 1.0f);

  f.leaderAway();
  engine.run(frames(1));
  EXPECT_FALSE(f.flag->isInside);
  EXPECT_FLOAT_EQ(f.clothHeight(), paused) << "leaving pauses the cloth where it is";
  EXPECT_FLOAT_EQ(ring->fillAmount(), ringPaused);
  EXPECT_TRUE(f.marker->activeSelf());

  f.leaderToPole();
  // The cloth ends where it began, so the lowest height has to be tracked frame by frame to prove
  // it went down at all.
  float lowest = f.clothHeight();
  int frame = 0;
  // The ten-second limit turns a flag that never finishes into a failed check instead of an
  // endless loop.
  for (; frame < frames(10) && game::UIManager::currentState == State::Game; ++frame) {
    engine.step(kFrame);
    lowest = std::min(lowest, f.clothHeight());
    // The allowance grows with each step from the paused height: after 20 steps (frame is 19) it
    // is 180 times kFrame, plus a small margin for rounding. A jump on the leader's return would
    // break it at once.
    EXPECT_LE(std::abs(f.clothHeight() - paused), 9.0f * kFrame * (frame + 1) + 1e-3f) << "at most 9 units a second";
  }
  EXPECT_EQ(game::UIManager::currentState, State::LevelComplete);
  EXPECT_TRUE(f.flag->isUp);
  // Accepts a turning point between 7.49 and 8.51 units below the start.
  EXPECT_NEAR(lowest, top - 8, 0.51f) << "down to within half a unit of 8 below the start";
  EXPECT_NEAR(f.clothHeight(), top, 0.1f);
  EXPECT_TRUE(f.salute->isPlaying());
  engine.run(10);
  const tl::Color blue = f.flag->color, cloth = f.flag->flag->material()->color();
  EXPECT_NEAR(cloth.r, blue.r, 1e-3f);
  EXPECT_NEAR(cloth.b, blue.b, 1e-3f) << "the player's colour";
  // The ring is compared with its value at the pause, so this shows that it went on emptying after
  // the leader came back.
  EXPECT_LT(ring->fillAmount(), ringPaused);
}

TEST(Flag, FireworksRestartWheneverTheyFinishWhileTheLeaderStaysAndStopRestartingWhenItLeaves) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  ASSERT_TRUE(f.conquer(engine, 0));
  f.leaderToPole();
  for (int i = 0; i < frames(10) && game::UIManager::currentState == State::Game; ++i) engine.step(kFrame);
  ASSERT_EQ(game::UIManager::currentState, State::LevelComplete);
  ASSERT_EQ(f.salute->playCount(), 1);
  const float length = f.salute->duration;
  // With the first play starting at the win, restarts fall near 1 and 2 lengths and the next would
  // come near 3. Stopping at 2.5 keeps half a length of slack on either side, giving 1 + 2 = 3
  // plays.
  engine.run(frames(length * 2.5f));
  EXPECT_EQ(f.salute->playCount(), 3) << "two restarts in two and a half plays' time";
  f.leaderAway();
  // The running play ends near 3 lengths and this wait reaches 4.5, so a restart that ignored the
  // leader's absence would have raised the count.
  engine.run(frames(length * 2));
  EXPECT_EQ(f.salute->playCount(), 3);
  EXPECT_FALSE(f.salute->isPlaying());
}

TEST(Flag, AFlagWhoseDataStartsItUpRaisesAtOnce) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  // Set before the base falls, so the flag opens with isUp already true and has no lowering to do.
  f.flag->isUp = true;
  ASSERT_TRUE(f.conquer(engine, 0));
  const float top = f.clothHeight();
  f.leaderToPole();
  // Three frames are far too few for 8 units down and up at 9 units a second, so winning here
  // means the cloth did not travel.
  engine.run(3);
  EXPECT_EQ(game::UIManager::currentState, State::LevelComplete) << "the cloth is already at the top";
  EXPECT_NEAR(f.clothHeight(), top, 0.1f);
}

TEST(Flag, ALostLevelStopsTheBaseCheck) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  game::UIManager::currentState = State::LevelFailed;
  engine.run(2);
  // This call still damages the guard and runs its full 60 frames; only the base's fall is held
  // back by the state.
  ASSERT_TRUE(f.conquer(engine, 0) == false) << "bases stand still outside Game";
  game::UIManager::currentState = State::Game;
  ASSERT_TRUE(f.conquer(engine, 0));
  game::UIManager::currentState = State::LevelFailed;
  engine.run(2);
  EXPECT_TRUE(f.arrowsOn()) << "once usable, the flag stays usable";
  const bool before = f.win->isWon;
  game::UIManager::currentState = State::LevelFailed;
  // The base is already conquered, so a check that still ran would set isWon back to true within
  // the two frames below.
  f.win->isWon = false;
  engine.run(2);
  EXPECT_FALSE(f.win->isWon) << "no check while the level is lost";
  EXPECT_TRUE(before);
}

// Nothing of an unloaded scene is reached through the static hook: the next scene's controller
// drops the old subscribers, and a scene without one leaves them unreachable.
TEST(Flag, AllowToUseFlagNeverReachesAFlagOfAnUnloadedScene) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  // The Ref can be asked whether its object is still alive after the scene is gone, which the
  // plain pointer in f.flag cannot.
  tl::Ref<territory::FlagConquer> old = f.flag;
  EXPECT_EQ(territory::WinConditionController::AllowToUseFlag.size(), 2u) << "the reset's no-op and the flag";

  // A scene without a win controller: the hook keeps the old subscriber, which must not be called.
  engine.loadScene(tl::SceneEntry{"Empty", [](tl::Scene& s) { s.createObject("Nothing"); }});
  engine.step(kFrame);
  ASSERT_FALSE(old.alive());
  territory::WinConditionController::AllowToUseFlag();  // under the sanitizer a stale call would be a use after free

  // A new base level: its controller resets the hook and its own flag subscribes.
  engine.loadScene(FlagScene::entry(1));
  engine.step(kFrame);
  // The pointers in f still refer to the first scene until this call replaces them.
  f.take(engine);
  // Two again rather than three: the old flag's subscriber was dropped when the new controller
  // reset the hook.
  EXPECT_EQ(territory::WinConditionController::AllowToUseFlag.size(), 2u);
  // Called directly with the base still standing, so the flag can only have opened through the
  // hook.
  territory::WinConditionController::AllowToUseFlag();
  EXPECT_TRUE(f.flag->isAllowedToUseFlag);
}

// The camera looks along +Z from the origin; the pole is moved around it.
struct ArrowView {
  tl::Camera* camera = nullptr;
  // ASSERT_NE needs a function returning void, so the camera is handed on through the field.
  void aim(FlagScene& f) {
    camera = tl::Camera::main(*f.scene);
    ASSERT_NE(camera, nullptr);
    // From 20 units up and 10 back, a 60 degree downward tilt puts the centre of the view on the
    // ground near z 1.5, since 20 / tan 60 is about 11.5.
    camera->gameObject().setPosition(Vec3(0, 20, -10));
    camera->gameObject().setEuler(Vec3(60, 0, 0));
  }
};

TEST(FlagArrow, HidesWhileThePoleIsInViewAndOtherwisePointsAtItFromBesideTheLeader) {
  tl::Engine engine;
  FlagScene f;
  f.load(engine, 1);
  ArrowView view;
  view.aim(f);
  auto* image = f.arrowUI->getComponent<tl::Image>();
  auto* rect = f.arrowUI->getComponent<tl::Rect>();
  engine.run(3);
  EXPECT_FALSE(f.arrowUI->enabled()) << "off until the flag opens";
  EXPECT_FALSE(image->enabled());
  ASSERT_TRUE(f.conquer(engine, 0));
  ASSERT_TRUE(f.arrowUI->enabled());

  struct Case {
    const char* where;
    Vec3 pole;
    bool shown;
  };
  for (const Case c : {Case{"ahead, in view", {0, 0, 12}, false}, Case{"far right", {60, 0, 10}, true},
                       Case{"far left", {-60, 0, 10}, true}, Case{"far ahead", {0, 0, 120}, true},
                       Case{"behind the camera", {0, 0, -40}, true}}) {
    SCOPED_TRACE(c.where);
    f.flag->gameObject().setPosition(c.pole);
    engine.run(3);
    EXPECT_EQ(f.arrowUI->imageShown(), c.shown);
    // A hidden arrow has no direction worth measuring, so the in-view case ends here.
    if (!c.shown) continue;
    const Vec3 s = view.camera->worldToScreenPoint(c.pole);
    const Vec3 a = rect->screenPosition();
    tl::Vec2 toFlag(s.x - a.x, s.y - a.y);
    // A point with negative depth projects mirrored through the screen centre, so the direction to
    // it has to be turned round.
    if (s.z < 0) toFlag = -toFlag;
    // The arrow's head is at its lower end, so its pointing direction is the opposite of up().
    const tl::Vec2 down = -rect->up();
    // Both vectors have length 1, so 0.95 allows about 18 degrees between them.
    EXPECT_GT(glm::dot(glm::normalize(toFlag), down), 0.95f) << "the arrow points at the flag";
    const Vec3 leader = view.camera->worldToScreenPoint(f.leader->position());
    const float spread = glm::length(tl::Vec2(a.x - leader.x, a.y - leader.y));
    EXPECT_GT(spread, 30.0f) << "it stands beside the leader, not on it";
  }
}

TEST(FlagArrow, AnArrowWithNoFlagStaysHidden) {
  tl::Engine engine;
  game::setUpEngine(engine, FlagScene::kContent);
  // Loaded through entry() because load() builds the level with a flag.
  engine.loadScene(FlagScene::entry(1, /*withFlag=*/false));
  engine.run(5);
  auto* arrow = engine.scene().findObjectOfType<territory::ArrowUIForFlag>();
  ASSERT_NE(arrow, nullptr);
  // The component being enabled and its image being shown are separate: here it stays enabled and
  // running, and hides the image because Flag() is null.
  ASSERT_TRUE(arrow->enabled()) << "nothing switches it off in a level without a flag";
  EXPECT_EQ(arrow->Flag(), nullptr);
  EXPECT_FALSE(arrow->imageShown());
}

}  // namespace
}  // namespace territory_test
