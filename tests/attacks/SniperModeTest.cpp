// The sniper post in the sniper range, through the real frame loop: opened by a pub, a sniping run
// from the pad, the piercing shot, the cooldown and its quick recharges, and a win while aiming.
#include "SniperRangeFixture.h"
#include "framework/SavedState.h"
#include "platform/animation/AnimationController.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "player/CameraFollowing.h"

namespace attacks_test {
namespace {

// Follows one whole run: a pub opens the post, the leader is moved and frozen, one release fires,
// the bullets land, and everything the run changed is put back. The later tests rely on this
// sequence and look only at its limits.
TEST_F(SniperRange, APubOpensThePostAndOneReleasePiercesThreeTargetsInALineEachWithItsOwnBullet) {
  load(3);
  EXPECT_FALSE(object("HomeArea/SniperSet/SniperPad").activeInHierarchy()) << "the post waits for a pub";
  buyPub0();
  ASSERT_TRUE(object("HomeArea/SniperSet/SniperPad").activeInHierarchy()) << "pub 0 at build index 3 opened the post";
  EXPECT_TRUE(timer().IsReady()) << "the post's very first opening is ready at once";

  // Remembered before the run starts, because the run moves the leader to SniperPos and has to
  // bring him back to this spot at its end.
  const tl::Vec3 stood = padSpot();
  startRun();
  EXPECT_TRUE(leaderFrozen());
  EXPECT_NEAR(glm::length(leader->position() - object("HomeArea/SniperSet/SniperPad/SniperPos").position()), 0, 0.01f);
  EXPECT_TRUE(leader->getComponent<player::CharacterMovement>()->Animator()->getBool("IsSniper"));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 40);
  EXPECT_TRUE(overlayShown()) << "the HUD shows the scope while aiming";
  EXPECT_TRUE(camera().gameObject().child(0)->activeSelf()) << "the scope glass is up";

  // The three targets stand in one line, so aiming at the middle one sends the shot through all of
  // them.
  aimDownAndFire(pitchAtMiddleTarget());
  EXPECT_EQ(scope().shotsFired(), 1);
  EXPECT_EQ(bulletsInFlight(), 3) << "one bullet for each target on the line";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target(i).healthPoints, 1000) << "the damage waits for the bullet";
  seconds(0.5f);
  // Each target loses 1000 - 650 = 350, so piercing does not weaken the shot for those further
  // back.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target(i).healthPoints, 650) << "target " << i;
  EXPECT_EQ(bulletsInFlight(), 0);
  EXPECT_FALSE(scopeUp());

  // The run winds down: the camera, the HUD and the leader as they were.
  seconds(2.1f);
  EXPECT_FALSE(post().isSniping());
  EXPECT_FALSE(leaderFrozen());
  EXPECT_NEAR(glm::length(leader->position() - stood), 0, 0.01f);
  EXPECT_FALSE(leader->getComponent<player::CharacterMovement>()->Animator()->getBool("IsSniper"));
  EXPECT_FLOAT_EQ(camera().fieldOfView, 45);
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(camera().gameObject().child(0)->activeSelf());
  EXPECT_TRUE(camera().getComponent<player::CameraFollowing>()->enabled());
  EXPECT_EQ(game::savedState().getInt("FreeTimesSniper", -1), 1);
}

TEST_F(SniperRange, TheNextRunNeedsTheCooldownOverAndTheLeaderBackOnThePadAfterSteppingOff) {
  load(3);
  buyPub0();
  startRun();
  // A shot at the sky: no target is touched and the bullet does not stay behind.
  input().pointerDown(kCentre);
  // The press and the release each get a frame of their own, so the scope sees the finger go down
  // before it comes up.
  engine.step(kFrame);
  input().pointerUp();
  engine.step(kFrame);
  EXPECT_EQ(scope().shotsFired(), 1);
  // 2.5 s is enough for the run to wind down but only half of the 5 s cooldown, so the timer must
  // still be above 0.
  seconds(2.5f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target(i).healthPoints, 1000);
  EXPECT_EQ(bulletsInFlight(), 0);
  ASSERT_FALSE(post().isSniping());
  EXPECT_GT(timer().TimeValue(), 0) << "the post is cooling down";

  tap();
  EXPECT_FALSE(post().isSniping()) << "a release during the cooldown does nothing";
  seconds(5);
  ASSERT_TRUE(timer().IsReady());
  // The cooldown is over and the leader has not left the pad, so the only thing that can hold the
  // run back is that he has already had one on this stay.
  tap();
  EXPECT_FALSE(post().isSniping()) << "one run per stay on the pad";
  stepOffThePad();
  tap();
  EXPECT_FALSE(post().isSniping()) << "off the pad";
  standAt(padSpot());
  tap();
  EXPECT_TRUE(post().isSniping()) << "back on the pad with the cooldown over";
}

// One cooldown is listed for each run, so the length of the list also sets how many runs a case
// makes.
struct RechargeCase {
  int buildIndex;
  std::vector<float> cooldowns;  // after each run
};

TEST_F(SniperRange, QuickRechargesForTheFirstTwoRunsOnlyUpToBuildIndex3) {
  // Up to build index 3 the first two runs recharge in 5 s and the third takes 40 s. From index 4
  // on, even the first takes 40 s.
  const RechargeCase cases[] = {{2, {5, 5, 40}}, {3, {5, 5, 40}}, {4, {40, 40}}};
  for (const RechargeCase& c : cases) {
    SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
    // Each case needs a fresh save before the load. Otherwise the saved count of quick recharges
    // would carry over from the case before.
    tl::useInMemoryPrefs();
    load(c.buildIndex);
    if (c.buildIndex >= 3) {
      buyPub0();
    } else {
      // Below the post's level a pub does not open it; a pub in a level that does sets its flag so.
      auto& zone = *object("HomeArea/SniperSet/SniperUnlockZone/Zone").getComponent<facilities::SniperModeUnlockController>();
      zone.SetOpened(1);
      engine.run(2);
    }
    ASSERT_TRUE(object("HomeArea/SniperSet/SniperPad").activeInHierarchy());
    for (size_t run = 0; run < c.cooldowns.size(); ++run) {
      SCOPED_TRACE("run " + std::to_string(run + 1));
      startRun();
      tap();  // fires
      // The timer is read right after the shot, and the tolerance allows for the frames that the
      // tap itself takes.
      EXPECT_NEAR(timer().TimeValue(), c.cooldowns[run], 0.05f);
      seconds(2.5f);
      ASSERT_FALSE(post().isSniping());
      seconds(c.cooldowns[run]);
      ASSERT_TRUE(timer().IsReady());
      // A new run needs a new stay on the pad, so the leader steps off before the next startRun.
      stepOffThePad();
    }
    // In the cases with quick recharges the saved count stops at 2 although three runs were made,
    // so the slow third run is not counted. At build index 4 it reads 5.
    EXPECT_EQ(game::savedState().getInt("FreeTimesSniper", -1), c.buildIndex > 3 ? 5 : 2);
  }
}

TEST_F(SniperRange, AWinWhileAimingTakesTheScopeDownAndWindsTheRunDownWithoutAShot) {
  load(3);
  buyPub0();
  auto& stick = *object("HUD Joystick/Joystick").getComponent<tl::Joystick>();
  // The background is on while the handle is off, so the two images differ. Switching both on at
  // the end would fail the check that each comes back as it was.
  stick.background->setEnabled(true);  // as in a level that shows its joystick's background
  startRun();
  // The finger stays down, so the scope is aiming and no shot has been released when the win
  // comes.
  input().pointerDown(kCentre);
  engine.step(kFrame);
  EXPECT_FALSE(stick.background->enabled()) << "the joystick's images are hidden while aiming";
  EXPECT_FLOAT_EQ(stick.deadZone, 0.065f) << "while aiming the whole screen steers the scope";
  EXPECT_EQ(stick.rangeRect()->size, tl::Vec2(1280, 1280));

  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  engine.step(kFrame);
  EXPECT_FALSE(scopeUp()) << "the scope switches itself off";
  EXPECT_NEAR(timer().TimeValue(), 5, 0.01f) << "the post cools down as after a shot";
  EXPECT_FLOAT_EQ(stick.deadZone, 0.1f) << "the level's own joystick is back";
  EXPECT_EQ(stick.rangeRect()->size, tl::Vec2(300, 300));
  EXPECT_TRUE(stick.background->enabled());
  EXPECT_FALSE(stick.handle->enabled()) << "each image as the level had it";
  // The finger is lifted only after the scope is down. This late release must not fire, which the
  // shot count of 0 confirms.
  input().pointerUp();
  seconds(2.5f);
  EXPECT_EQ(scope().shotsFired(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target(i).healthPoints, 1000);
  EXPECT_FALSE(post().isSniping());
  EXPECT_FALSE(leaderFrozen());
  EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace attacks_test
