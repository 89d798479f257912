// The rocket launcher of the game's home area in the rocket range (tests/attacks/RocketRange.json),
// through the real frame loop: opened by a pub, a strike aimed with the joystick, the blast on the
// enemies that stood in the circle at the launch, the cooldown with its quick recharge, and the
// ways a strike ends without a rocket.
#include <functional>

#include "SniperRangeFixture.h"
#include "attacks/GranatometZoneController.h"
#include "attacks/RocketLaunchActivator.h"
#include "attacks/TrajectoryDrawer.h"
#include "framework/SavedState.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Effects.h"
#include "player/CameraFollowing.h"
#include "player/PlayerHealth.h"

namespace attacks_test {
namespace {

using State = game::UIManager::GameState;

// Runs the rocket range in a real engine. A test calls load, then buyPub0 to open the launcher,
// then startStrike, and launches with a release, optionally after steer. The accessors look their
// objects up by path on each call, so they stay valid across loads; only `leader` is kept, and
// load refreshes it. The helpers that assert return void, as fatal assertions require.
class RocketRange : public ::testing::Test {
 public:
  void SetUp() override {
    tl::useInMemoryPrefs();
    // The content must be on disk before the engine is set up from that folder.
    writeRangeContent(dir.path(), "RocketRange.json");
    game::setUpEngine(engine, dir.path().string());
  }
  // The state is static and outlives the engine, and a test may leave it at won or lost, so it is
  // put back for the next one.
  void TearDown() override { game::UIManager::currentState = State::Game; }

  void load(int buildIndex) {
    engine.loadScene(buildIndex);
    engine.step(kFrame);
    game::UIManager::currentState = State::Game;
    leader = engine.scene().findWithTag("PlayerLeader");
    ASSERT_NE(leader, nullptr);
  }
  tl::GameObject& object(const std::string& path) { return facilities_test::at(engine.scene(), path); }
  tl::GameObject& set() { return object("HomeArea/RocketSet"); }
  attacks::RocketLaunchActivator& launcher() {
    return *object("HomeArea/RocketSet/RocketPad").getComponent<attacks::RocketLaunchActivator>();
  }
  tl::GameObject& circleObject() { return object("HomeArea/RocketSet/TargetCircle"); }
  attacks::GranatometZoneController& circle() { return *circleObject().getComponent<attacks::GranatometZoneController>(); }
  tl::GameObject& arc() { return object("HomeArea/RocketSet/Arc"); }
  tl::ParticleEffect& blastEffect() { return *object("HomeArea/RocketSet/Blast").getComponent<tl::ParticleEffect>(); }
  facilities::Timer& timer() { return *launcher().cooldownTimer(); }
  player::CameraFollowing& follow() { return *tl::Camera::main(engine.scene())->getComponent<player::CameraFollowing>(); }
  player::EnemyHealth& enemy(const std::string& name) { return *object("Enemies/" + name).getComponent<player::EnemyHealth>(); }
  // Frozen is read from the movement component: a strike disables it, and each way out of the
  // strike has to enable it again.
  bool leaderFrozen() { return !leader->getComponent<player::CharacterMovement>()->enabled(); }
  tl::Input& input() { return tl::Input::of(engine); }
  tl::Vec3 padSpot() { return object("HomeArea/RocketSet/RocketPad").position(); }
  // Flying rockets are roots of their own (the launcher's prop rockets are not).
  int rocketsInScene() {
    int n = 0;
    for (tl::GameObject* o : engine.scene().roots()) n += o->name() == "Rocket";
    return n;
  }

  // Adding 0.5 before the cast rounds to the nearest frame; plain truncation could lose one to
  // float error.
  void seconds(float s) { engine.run(static_cast<int>(s / kFrame + 0.5f)); }
  // Setting the position only moves the leader; the frames after it let the pad's trigger notice.
  void standAt(const tl::Vec3& p) {
    leader->setPosition(p);
    engine.run(3);
  }
  void stepOffThePad() { standAt(padSpot() + tl::Vec3(-6, 0, 0)); }
  // Press and release each get a frame of their own, so the game sees both. It is the release that
  // counts: on the pad it starts a strike, and while aiming it launches.
  void tap() {
    input().pointerDown(kPress);
    engine.step(kFrame);
    input().pointerUp();
    engine.step(kFrame);
  }

  // Pub 0 bought with 100 guns; from build index 2 on it opens the launcher with it.
  void buyPub0() {
    game::GunMoneySystem::SetCountOfGunMoney(100);
    standAt(object("HomeArea/Pubs/PubZone_0/Zone").position());
    tap();
    // The limit of 600 frames turns a pub that never opens into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 600 && !facilities::PubUnlockController::isUnlockedPub; ++i) engine.step(kFrame);
    ASSERT_TRUE(facilities::PubUnlockController::isUnlockedPub) << "pub 0 is bought";
    engine.run(2);  // the launcher opens in the frame after the pub
    ASSERT_TRUE(object("HomeArea/RocketSet/RocketPad").activeInHierarchy()) << "the pub opened the launcher";
    // The camera shows the launcher the pub has opened (the stick held meanwhile); then play goes on.
    seconds(2.1f);
  }

  // Stands on the pad and lifts the finger: the circle comes up.
  void startStrike() {
    // Needs a launcher that is open and ready and a leader who comes from outside the pad, because
    // one stay allows one strike. After an earlier strike, call stepOffThePad first.
    standAt(padSpot());
    tap();
    // One more frame after the release, for the aiming to begin.
    engine.step(kFrame);
    ASSERT_TRUE(launcher().isAiming()) << "the strike starts";
    ASSERT_TRUE(circleObject().activeSelf());
  }
  // Holds the joystick at full deflection `direction` (screen axes) for `s` seconds, finger down.
  void steer(tl::Vec2 direction, float s) {
    // The press comes first and gets its own frame, so the move that follows is a deflection from
    // kPress. The finger stays down afterwards: release() is what launches.
    input().pointerDown(kPress);
    engine.step(kFrame);
    input().pointerMove(kPress + direction * kFullDeflection);
    seconds(s);
  }
  void release() {
    input().pointerUp();
    engine.step(kFrame);
  }

  static constexpr tl::Vec2 kPress{540, 500};
  static constexpr float kFullDeflection = 150;  // half the handle range of the range's joystick
  static constexpr float kFlight = 1.75f;        // from the release to the blast
  // Declared before the engine, so it is destroyed after it and the engine never outlives its
  // content folder.
  testing_support::TempDir dir{"turfline-rocket"};
  tl::Engine engine;
  tl::GameObject* leader = nullptr;
};

// Drops the height, so distances are measured on the ground plane.
tl::Vec2 ground(const tl::Vec3& p) { return {p.x, p.z}; }

TEST_F(RocketRange, AStrikeSteeredOntoTwoGuardsKillsThemAndNoOneOutsideTheCircle) {
  load(2);
  EXPECT_FALSE(object("HomeArea/RocketSet/RocketPad").activeInHierarchy()) << "the launcher waits for a pub";
  buyPub0();
  ASSERT_TRUE(timer().IsReady()) << "the launcher's very first opening is ready at once";
  // Taken before aiming starts; the steering, the blast's place and the return of the circle are
  // all measured from here.
  const tl::Vec3 home = circleObject().position();
  // Killed guards are removed from the scene: they are watched through handles.
  const tl::Ref<player::EnemyHealth> in0(&enemy("GuardIn0")), in1(&enemy("GuardIn1")), out(&enemy("GuardOut"));
  // An empty handle counts as killed because the object has been removed. The test for it comes
  // first, so a handle that is gone is not dereferenced.
  auto killed = [](const tl::Ref<player::EnemyHealth>& h) { return !h || h->IsKilled(); };

  startStrike();
  EXPECT_TRUE(leaderFrozen());
  EXPECT_TRUE(arc().activeSelf());
  EXPECT_EQ(follow().CurrentTarget(), &circleObject()) << "the camera follows the circle";

  steer({0, 1}, 2);  // forward, 5 units a second
  // 2 s at 5 units a second make 10 units along z.
  EXPECT_NEAR(glm::length(ground(circleObject().position()) - ground(home + tl::Vec3(0, 0, 10))), 0, 0.2f);
  const auto& line = arc().getComponent<tl::LineStrip>()->points;
  ASSERT_EQ(line.size(), 13u);
  EXPECT_NEAR(glm::length(line.front() - object("HomeArea/RocketSet/LauncherParent/Muzzle").position()), 0, 0.01f);
  EXPECT_LT(glm::length(ground(line.back()) - ground(circleObject().position())), 1.5f) << "the arc ends at the circle";
  // Of the 13 points, index 6 is the middle one.
  EXPECT_GT(line[6].y, 8) << "the arc rises high between them";

  release();
  EXPECT_FALSE(circleObject().activeSelf());
  EXPECT_FALSE(arc().activeSelf());
  EXPECT_EQ(rocketsInScene(), 1);
  ASSERT_NE(follow().CurrentTarget(), nullptr);
  EXPECT_EQ(follow().CurrentTarget()->name(), "Rocket") << "the camera rides with the rocket";
  EXPECT_EQ(follow().Offset(), tl::Vec3(0, 20, -5));
  EXPECT_FALSE(killed(in0)) << "the blast waits for the rocket";

  // 1.75 s of flight plus 0.05 s, so the checks fall just behind the blast.
  seconds(kFlight + 0.05f);
  EXPECT_TRUE(killed(in0));
  EXPECT_TRUE(killed(in1));
  // The enemy starts with 1000, and 1000 - 350 = 650. A second hit from the same blast would leave
  // 300.
  EXPECT_EQ(enemy("Runner").healthPoints, 650) << "350, once, for an enemy with several hits' worth of health";
  // Fatal, because the next line dereferences the handle. With 150 health this guard would not
  // survive a hit of 350, so being alive already shows that the blast missed him.
  ASSERT_FALSE(killed(out)) << "6 units past the centre is outside the circle of radius 3";
  EXPECT_EQ(out->healthPoints, 150);
  EXPECT_EQ(enemy("Latecomer").healthPoints, 1000);
  EXPECT_EQ(rocketsInScene(), 0);
  EXPECT_EQ(blastEffect().playCount(), 1);
  EXPECT_TRUE(blastEffect().isPlaying()) << "the blast plays on its own shown object";
  EXPECT_NEAR(blastEffect().gameObject().position().z, home.z + 10, 0.2f);
  EXPECT_TRUE(object("HomeArea/RocketSet/Blast").getComponent<tl::SoundSource>()->isPlaying());

  seconds(1);
  EXPECT_FALSE(launcher().isStriking());
  EXPECT_FALSE(leaderFrozen());
  EXPECT_EQ(follow().CurrentTarget(), leader);
  EXPECT_EQ(follow().Offset(), tl::Vec3(0, 25, -15));
  EXPECT_EQ(circleObject().position(), home) << "the circle waits at home for the next strike";
  // The cooldown runs from the launch and not from the blast: 5 - (1.75 + 0.05 + 1) = 2.2 s are
  // left.
  EXPECT_NEAR(timer().TimeValue(), 5 - (kFlight + 0.05f + 1), 0.1f) << "the first strike at build index 2 recharges in 5 s";
}

TEST_F(RocketRange, TheTargetsAreFixedAtTheLaunchWhoRunsOffIsHitAndWhoComesInIsNot) {
  load(2);
  buyPub0();
  startStrike();
  steer({0, 1}, 2);
  release();
  // The rocket is in the air, with 1.75 - 0.6 = 1.15 s to go, when the two enemies change places.
  seconds(0.6f);
  object("Enemies/Runner").setPosition({24, 0, 45});
  object("Enemies/Latecomer").setPosition(circleObject().position());
  // 0.6 + 1.75 = 2.35 s after the launch, well past the blast.
  seconds(kFlight);
  EXPECT_EQ(enemy("Runner").healthPoints, 650) << "15 units away at the blast, in the circle at the launch";
  EXPECT_EQ(enemy("Latecomer").healthPoints, 1000) << "in the circle at the blast only";
}

TEST_F(RocketRange, TheCircleStaysWithinTheLaunchersReach) {
  load(2);
  buyPub0();
  startStrike();
  const tl::Vec3 muzzle = object("HomeArea/RocketSet/LauncherParent/Muzzle").position();
  steer({0, 1}, 20);  // 100 units forward asked for
  // 20 s at 5 units a second would carry the circle 100 units. It stops at `reach`, measured on
  // the ground from the muzzle and not from where the circle started.
  EXPECT_NEAR(glm::length(ground(circleObject().position()) - ground(muzzle)), circle().reach, 0.01f);
  release();
}

struct RechargeCase {
  int buildIndex;
  std::vector<float> cooldowns;  // after each strike
  int freeTimesAfter;
};

TEST_F(RocketRange, OnlyTheFirstStrikeRechargesQuicklyAndOnlyUpToBuildIndex2) {
  // At build index 2 the first strike takes 5 s and the later ones 45 s, with 1 saved at the end.
  // At build index 3 even the first takes 45 s, and 5 is saved. The length of each list also sets
  // how many strikes are run.
  const RechargeCase cases[] = {{2, {5, 45, 45}, 1}, {3, {45, 45}, 5}};
  for (const RechargeCase& c : cases) {
    SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
    // Each case needs an empty save, or the count stored by the first would decide the first
    // recharge of the second.
    tl::useInMemoryPrefs();
    load(c.buildIndex);
    buyPub0();
    for (size_t run = 0; run < c.cooldowns.size(); ++run) {
      SCOPED_TRACE("strike " + std::to_string(run + 1));
      startStrike();
      tap();  // launches where the circle waits
      EXPECT_NEAR(timer().TimeValue(), c.cooldowns[run], 0.05f);
      // Longer than the flight of 1.75 s, so the strike is over and the next tap cannot be taken
      // as part of it.
      seconds(2.6f);
      ASSERT_FALSE(launcher().isStriking());
      tap();
      EXPECT_FALSE(launcher().isStriking()) << "one strike per stay on the pad";
      // Stepping off and on again starts a new stay, which leaves the cooldown as the only thing
      // that can refuse the next tap.
      stepOffThePad();
      standAt(padSpot());
      tap();
      EXPECT_FALSE(launcher().isStriking()) << "a release during the cooldown does nothing";
      // Waits the full cooldown again although 2.6 s and more have already gone by, so the timer
      // is surely done.
      seconds(c.cooldowns[run]);
      ASSERT_TRUE(timer().IsReady());
      // Off the pad, so that the next startStrike enters it anew.
      stepOffThePad();
    }
    // The default of -1 keeps a value that was never saved apart from a saved 0.
    EXPECT_EQ(game::savedState().getInt("FreeTimesRocket", -1), c.freeTimesAfter);
  }
}

TEST_F(RocketRange, TheCooldownGoesOnInTheNextLoadOfALevel) {
  load(3);
  buyPub0();
  startStrike();
  tap();
  seconds(10);
  const float left = timer().TimeValue();
  // 45 - 10 = 35 s.
  ASSERT_NEAR(left, 35, 0.1f);

  // The save is deliberately not replaced here, as it has to carry the cooldown into this load.
  // The pub must be bought again before the launcher opens.
  load(3);
  buyPub0();
  EXPECT_LE(timer().TimeValue(), left);
  // Buying the pub and the camera's look at the launcher use up some seconds, so the value may be
  // a little lower than before, but not by 5 s. A restarted cooldown would be near 45.
  EXPECT_GT(timer().TimeValue(), left - 5) << "the launcher's timer carries the cooldown over";
  standAt(padSpot());
  tap();
  EXPECT_FALSE(launcher().isStriking()) << "still cooling down";
}

// Each way a strike ends while aiming: no rocket, no cooldown, everything given back.
struct EndingCase {
  const char* name;
  // The action receives the fixture as its argument, so the entries of the table capture nothing.
  std::function<void(RocketRange&)> end;
};

TEST_F(RocketRange, AStrikeEndedWhileAimingFiresNothingAndGivesCameraAndLeaderBack) {
  // The four endings come from different sides: the pad's trigger, the game state twice, and the
  // leader's health. All of them must lead to the same clean-up.
  const EndingCase cases[] = {
      {"the leader steps off the pad", [](RocketRange& r) { r.stepOffThePad(); }},
      {"the level is won", [](RocketRange&) { game::UIManager::currentState = State::LevelComplete; }},
      {"the level is lost", [](RocketRange&) { game::UIManager::currentState = State::LevelFailed; }},
      {"the leader dies", [](RocketRange& r) { r.leader->getComponent<player::PlayerHealth>()->TakeDamage(100000); }},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    tl::useInMemoryPrefs();
    // Loading anew gives each case a living leader and the circle at home.
    load(2);
    buyPub0();
    const tl::Vec3 home = circleObject().position();
    startStrike();
    // Moving the circle away first gives the later comparison with `home` a meaning, and puts
    // Runner where a launch would hit him.
    steer({0, 1}, 2);  // the circle over the guards, the finger still down
    c.end(*this);
    engine.run(2);
    EXPECT_FALSE(circleObject().activeSelf()) << "the circle is taken down";
    EXPECT_FALSE(arc().activeSelf());
    EXPECT_FALSE(launcher().isStriking());
    EXPECT_EQ(circleObject().position(), home);
    EXPECT_FALSE(leaderFrozen());
    EXPECT_EQ(follow().CurrentTarget(), leader);

    // The finger was still down when the strike ended. Lifting it now must not count as the
    // launch.
    release();
    // 1.75 + 0.5 = 2.25 s: a rocket fired by mistake would have hit by now and shown in Runner's
    // health.
    seconds(kFlight + 0.5f);
    EXPECT_EQ(circle().launches(), 0);
    EXPECT_EQ(rocketsInScene(), 0);
    EXPECT_EQ(enemy("Runner").healthPoints, 1000);
    EXPECT_TRUE(timer().IsReady()) << "no rocket, no cooldown";
    EXPECT_EQ(launcher().FreeTimes(), 0) << "no quick recharge spent";
    // load runs one frame before it sets the state, so without this the next case's first frame
    // would still see a won or lost level.
    game::UIManager::currentState = State::Game;
  }
}

TEST_F(RocketRange, APadWithoutItsCircleStartsNoStrikeAndLeavesTheLeaderFree) {
  load(2);
  buyPub0();
  // Taken away only after the pub has opened the launcher, so everything else needed for a strike
  // is in place.
  launcher().rocketZone = nullptr;
  standAt(padSpot());
  tap();
  // The same extra frame as in startStrike, which has its own assertion that aiming begins and so
  // cannot be used here.
  engine.step(kFrame);
  EXPECT_FALSE(launcher().isStriking());
  EXPECT_FALSE(leaderFrozen());
  EXPECT_EQ(follow().CurrentTarget(), leader);
  EXPECT_TRUE(timer().IsReady());
}

TEST(TrajectoryDrawer, SamplesTheCurveInSinglePrecisionStepsUpToTheEnd) {
  const tl::Vec3 p1(0, 0, 0), p2(5, 20, 5), p3(10, 0, 10);
  struct Case {
    float vertexCount;
    size_t points;
  };
  // Steps of 1 / vertexCount are added up in floats while t does not pass 1. Twelve steps end just
  // short of 1, which gives 13 points; ten steps of 0.1f add up to slightly over 1, so the last
  // point is lost and 10 remain. A count of 1 gives the two ends. Zero, negative and huge counts
  // give no points.
  for (const Case c : {Case{12, 13}, Case{10, 10}, Case{1, 2}, Case{0, 0}, Case{-3, 0}, Case{1e6f, 0}}) {
    SCOPED_TRACE("vertexCount " + std::to_string(c.vertexCount));
    const auto points = attacks::TrajectoryDrawer::samplePoints(p1, p2, p3, c.vertexCount);
    ASSERT_EQ(points.size(), c.points);
    if (points.empty()) continue;
    EXPECT_EQ(points.front(), p1);
    // The middle sample lies at t = 0.5, where the curve reaches 10, half the height of p2. With a
    // count of 1 there are two points, index 1 is the end itself, and its height is 0.
    EXPECT_NEAR(points[points.size() / 2].y, c.vertexCount == 1 ? 0 : 10, 1.5f);
  }
  const auto twelve = attacks::TrajectoryDrawer::samplePoints(p1, p2, p3, 12);
  EXPECT_LT(glm::length(twelve.back() - p3), 0.01f) << "the last point just short of the end";
  const auto ten = attacks::TrajectoryDrawer::samplePoints(p1, p2, p3, 10);
  // At t = 0.9 a quadratic curve through these points is at about (9, 3.6, 9), roughly 3.9 units
  // from p3.
  EXPECT_GT(glm::length(ten.back() - p3), 1) << "t reaches 0.9 only";
}

}  // namespace
}  // namespace attacks_test
