// The gang: joining and formation points, the head bandit and its replacement, the moving point,
// and how members choose, chase, shoot and regroup. Driven through the real frame loop.
#include <gtest/gtest.h>

#include <set>

#include "GangFixture.h"
#include "platform/core/Log.h"

namespace player_test {
namespace {

using tl::Vec3;

// The head bandit takes point 0 and followers take 1 to 4, so a head and four followers fill the
// arena. The next bandit is left as it was spawned, without a parent and with its follower still
// disabled.
TEST(GangJoining, AFullGangRefusesABanditAndOneWithoutFollowerIsRemoved) {
  GangArena a;  // points 0 to 4
  tl::GameObject& head = a.headBandit({0, 0, -2});
  // Held through a Ref because the gang destroys this object. The Ref can still be asked about it
  // afterwards, where a raw pointer would dangle.
  tl::Ref<tl::GameObject> stray(&a.scene().createObject("Stray"));
  a.gang->AddNewPlayerBandit(*stray);
  a.engine.step(kFrame);
  EXPECT_FALSE(stray.alive()) << "a bandit without a follower is destroyed on joining";

  std::vector<tl::GameObject*> joined;
  for (int i = 0; i < 4; ++i) joined.push_back(&a.follower({float(i), 0, 2}));
  // True means that no point is left, whatever the name suggests. The same call gives false once a
  // point has been released, as the test of the removed body shows.
  EXPECT_TRUE(a.gang->CheckFreePointForNewBandit()) << "head and four followers fill five points";
  tl::GameObject& fifth = a.spawn("PlayerBandit_OnBase", {0, 0, 5});
  a.gang->AddNewPlayerBandit(fifth);
  EXPECT_EQ(fifth.parent(), nullptr) << "refused";
  EXPECT_FALSE(followerOf(fifth).enabled());

  EXPECT_EQ(a.pointOf(head), 0);
  std::set<int> taken;
  for (tl::GameObject* b : joined) {
    EXPECT_EQ(b->parent(), a.root);
    EXPECT_EQ(b->tag(), "Player");
    EXPECT_EQ(b->layer(), a.engine.layers().index("PlayerLayer"));
    EXPECT_TRUE(followerOf(*b).enabled());
    // Joining swaps which component drives the bandit: the follower is switched on and the
    // independent AI off, so the two do not steer it at once.
    EXPECT_FALSE(b->getComponent<player::IndependentPlayerAI>()->enabled());
    taken.insert(a.pointOf(*b));
  }
  // A set drops duplicates, so two followers sharing a point would leave fewer than four entries
  // here.
  EXPECT_EQ(taken, (std::set<int>{1, 2, 3, 4})) << "followers take points from 1 on, each once";
  EXPECT_EQ(a.gang->currentNumberOfBandits(), 5);
}

// Followers hold points 1 to 4 throughout, so point 0 is the only one that comes free. The test
// then watches that point through the death, the refusal of an ordinary bandit and the arrival of
// the replacement.
TEST(GangJoining, PointZeroWaitsForTheNextHeadBanditMadeThreeSecondsAfterTheLastIsGone) {
  GangArena a;
  tl::Ref<tl::GameObject> head(&a.headBandit({0, 0, -2}));
  for (int i = 0; i < 4; ++i) a.follower({float(i), 0, 2});
  a.run(0.5f);
  // Moved off zero on purpose. Without this the later check that the moving point went home would
  // pass even if nothing had reset it.
  a.formation->setLocalPosition({6, 0, 4});  // the moving point is away from home

  head->getComponent<player::PlayerHealth>()->TakeDamage(1000);
  // The frame limit turns a body that is never removed into a failed assertion instead of an
  // endless loop.
  int frames = 0;
  while (head.alive() && frames++ < 600) a.engine.step(kFrame);
  ASSERT_FALSE(head.alive()) << "the dead head bandit's body is removed after its death";
  // Read right after the loop, so it is at most one frame later than the removal. The tolerance of
  // 0.05 seconds on the wait of three seconds absorbs that.
  const double goneAt = a.engine.time().time();
  // Point 0 is checked only after one more frame, which gives its checker an update in which the
  // head bandit is already gone.
  a.engine.step(kFrame);
  EXPECT_FALSE(a.points[0]->getComponent<player::FreePointChecker>()->IsBusyPoint());

  tl::GameObject& late = a.spawn("PlayerBandit_OnBase", {0, 0, 6});
  a.gang->AddNewPlayerBandit(late);
  EXPECT_EQ(late.parent(), nullptr) << "point 0 is kept for the head bandit";

  // Capture starts after the refused bandit was offered, so the message that is found must come
  // from the wait for the new head bandit.
  tl::log::startCapture();
  while (!a.gang->LeaderPlayer() && a.engine.time().time() - goneAt < 5) a.engine.step(kFrame);
  tl::log::stopCapture();
  tl::GameObject* next = a.gang->LeaderPlayer();
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(a.engine.time().time() - goneAt, 3.0, 0.05);
  EXPECT_TRUE(tl::log::capturedContains("No More Bandits!", tl::LogLevel::Info));
  EXPECT_EQ(a.pointOf(*next), 0);
  // A replacement is driven as a head bandit from the start: its follower stays off, its head
  // controller is on, and its destination is the body of the moving point.
  EXPECT_FALSE(followerOf(*next).enabled());
  EXPECT_TRUE(headOf(*next).enabled());
  EXPECT_EQ(headOf(*next).DestRb(), a.body);
  EXPECT_EQ(a.formation->localPosition(), Vec3(0, 0, 0)) << "the moving point went home first";
  EXPECT_LT(glm::length(next->position() - a.root->position()), 0.5f) << "made at the moving point";
}

// A point is held by the body and not by the life of its bandit. It stays busy after the killing
// hit and can be taken again only when the object has been removed.
TEST(GangJoining, APointFreedByARemovedBodyIsTakenAgain) {
  GangArena a;
  a.headBandit({0, 0, -2});
  std::vector<tl::Ref<tl::GameObject>> members;
  for (int i = 0; i < 4; ++i) members.emplace_back(&a.follower({float(i), 0, 2}));
  a.run(0.2f);
  // Found by its point and not by its place in the list, so the test does not rely on which
  // follower took which point.
  tl::Ref<tl::GameObject> onThree;
  for (auto& m : members)
    if (a.pointOf(*m) == 3) onThree = m;
  ASSERT_TRUE(onThree.alive());
  onThree->getComponent<player::PlayerHealth>()->TakeDamage(500);
  a.engine.step(kFrame);
  EXPECT_TRUE(a.points[3]->getComponent<player::FreePointChecker>()->IsBusyPoint()) << "held while the body lies there";
  int frames = 0;
  while (onThree.alive() && frames++ < 600) a.engine.step(kFrame);
  a.engine.step(kFrame);
  EXPECT_FALSE(a.gang->CheckFreePointForNewBandit());
  // Points 0, 1, 2 and 4 are still held, so the newcomer can only get point 3.
  tl::GameObject& next = a.follower({0, 0, 6});
  EXPECT_EQ(a.pointOf(next), 3);
}

// The offset is the point's position minus the moving point's position at the moment of joining.
// Later changes to the point itself must not pull the member along.
TEST(GangJoining, OffsetsAreFixedWhenABanditJoins) {
  GangArena a;
  a.headBandit({0, 0, -2});
  tl::GameObject& b = a.follower({1, 0, 1});
  const int point = a.pointOf(b);
  const Vec3 offset = followerOf(b).Offset();
  EXPECT_EQ(offset, a.points[static_cast<size_t>(point)]->position() - a.formation->position());
  a.points[static_cast<size_t>(point)]->setLocalPosition({7, 0, 7});
  // Three seconds leave the member time to walk away if it did follow the displaced point, so
  // standing still here means something.
  a.run(3.0f);
  EXPECT_EQ(followerOf(b).Offset(), offset);
  EXPECT_LT(glm::length(b.position() - (a.formation->position() + offset)), 0.2f) << "it keeps the point it joined on";
}

TEST(GangMovingPoint, FollowsTheJoystickAndStopsOnceTheLevelIsWon) {
  GangArena a;
  Arena::stick(a.engine, tl::Vec2(0, 1));
  a.run(0.1f);
  EXPECT_NEAR(a.body->speed(), 8.5f, 1e-3f);
  EXPECT_NEAR(a.body->velocity().z, 8.5f, 1e-3f);
  // The stick is still held forward, so the zero speed in the next frame comes from the level
  // state and not from released input.
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  a.engine.step(kFrame);
  EXPECT_EQ(a.body->speed(), 0.0f);
}

// A follower 9.5 units from the head bandit runs back to its point even with an enemy in range.
struct RegroupCase {
  float fromHead;
  bool shoots;
};
class GangRegroup : public ::testing::TestWithParam<RegroupCase> {};

// The enemy is 3 units from the follower in both cases, well within the attack range of 5. Only
// the distance to the head bandit differs, so that alone decides between regrouping and shooting.
TEST_P(GangRegroup, TheNineUnitRuleOverridesATargetInRange) {
  GangArena a;
  a.headBandit({0, 0, -2});
  // With 9.5 the follower stands at z = 7.5 and the enemy at 10.5. With 8.5 they stand at 6.5 and
  // 9.5.
  tl::GameObject& b = a.follower({0, 0, -2 + GetParam().fromHead});
  a.enemy("Close", {0, 0, 1 + GetParam().fromHead});  // 3 units beyond the follower
  a.engine.step(kFrame);
  a.engine.step(kFrame);
  auto& f = followerOf(b);
  EXPECT_EQ(f.regrouping(), !GetParam().shoots);
  EXPECT_EQ(f.isAttackPending(), GetParam().shoots);
  if (!GetParam().shoots) {
    // The only follower is on its way back, so the gang as a whole does not count as chasing.
    EXPECT_FALSE(a.gang->IsChasingEnemy());
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, GangRegroup, ::testing::Values(RegroupCase{9.5f, false}, RegroupCase{8.5f, true}));

// The head bandit keeps its point while the moving point moves faster than 0.5 units a second.
struct HeadCase {
  // Units a second that the moving point's body should reach with the stick fully forward. The two
  // cases lie on either side of 0.5.
  float movingSpeed;
  bool fights;
};
class GangHeadBandit : public ::testing::TestWithParam<HeadCase> {};

TEST_P(GangHeadBandit, IgnoresEnemiesWhileTheGangMoves) {
  // The body moves at the configured speed times 0.02, so the wanted speed is divided by it: 0.6
  // needs a setting of 30 and 0.4 needs 20.
  GangArena a({{0, 0, -2}, {2, 0, -1}}, GetParam().movingSpeed / 0.02f);
  tl::GameObject& head = a.headBandit({0, 0, -2});
  a.enemy("InRange", {0, 0, 1});
  Arena::stick(a.engine, tl::Vec2(0, 1));
  // In this time the moving point covers at most 0.9 units towards an enemy that starts 3 units
  // from the head bandit. The enemy stays in range, so a head bandit that holds its fire does so
  // because of the speed.
  a.run(1.5f);
  EXPECT_NEAR(a.body->speed(), GetParam().movingSpeed, 1e-4f);
  EXPECT_EQ(headOf(head).followingGang(), !GetParam().fights);
  EXPECT_EQ(headOf(head).shotsFired() > 0, GetParam().fights);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GangHeadBandit, ::testing::Values(HeadCase{0.6f, false}, HeadCase{0.4f, true}));

TEST(GangTargets, AreSharedThroughBusyMarkersInHierarchyOrderThenAtRandom) {
  GangArena a({{0, 0, -2}, {-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  // From the middle follower this enemy is 8.5 units away and the other about 7.6. A choice by
  // distance would take the second one first, which is how the test tells hierarchy order from
  // nearness.
  tl::GameObject& first = a.enemy("First", {0, 0, 8.5f});   // first in the hierarchy, farther
  tl::GameObject& second = a.enemy("Second", {1, 0, 7.5f});
  std::vector<tl::GameObject*> members;
  for (float x : {-2.0f, 0.0f, 2.0f}) members.push_back(&a.follower({x, 0, 0}));
  a.engine.step(kFrame);
  a.engine.step(kFrame);
  // Members claim markers in the order of their creation index, which need not be the order of
  // this list, so they are sorted before the claims are compared.
  std::vector<tl::GameObject*> order = members;
  std::sort(order.begin(), order.end(), [](auto* l, auto* r) {
    return followerOf(*l).creationIndex() < followerOf(*r).creationIndex();
  });
  EXPECT_EQ(followerOf(*order[0]).currentEnemy(), &first) << "the first free marker in hierarchy order";
  EXPECT_EQ(followerOf(*order[1]).currentEnemy(), &second);
  tl::GameObject* third = followerOf(*order[2]).currentEnemy();
  EXPECT_TRUE(third == &first || third == &second) << "with every marker taken, one at random";
  EXPECT_TRUE(first.getComponent<player::BusyBanditChecker>()->IsFighting());
  EXPECT_TRUE(second.getComponent<player::BusyBanditChecker>()->IsFighting());
  EXPECT_TRUE(a.gang->IsChasingEnemy());

  // Over many draws both markers come up.
  std::set<tl::GameObject*> drawn;
  // If both markers are equally likely, twelve draws miss one of them about once in 2048 runs.
  for (int i = 0; i < 12; ++i) {
    tl::GameObject& extra = a.spawn("PlayerBandit_OnBase", {0, 0, -1});
    // Wired up by hand because joining would be refused: three followers hold points 1 to 3 and
    // point 0 is kept for a head bandit.
    extra.setParent(a.root);
    followerOf(extra).setDestinationPoint(a.formation);
    followerOf(extra).setEnabled(true);
    a.engine.step(kFrame);
    a.engine.step(kFrame);
    drawn.insert(followerOf(extra).currentEnemy());
    a.scene().destroy(extra);
  }
  EXPECT_EQ(drawn, (std::set<tl::GameObject*>{&first, &second}));
}

// A member shoots at exactly attackRange; a defender needs to be strictly closer.
struct RangeCase {
  bool defender;
  float distance;
  bool shoots;
};
class AttackRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AttackRange, MembersIncludeTheEdgeDefendersDoNot) {
  GangArena a({{0, 0, -2}, {0, 0, 0}});
  const RangeCase c = GetParam();
  // A defender is simply a spawned bandit that never joined the gang, so its independent AI is
  // still in charge.
  tl::GameObject& b = c.defender ? a.spawn("PlayerBandit_OnBase", {0, 0, 0}) : a.follower({0, 0, 0});
  b.getComponent<tl::NavAgent>()->speed = 0;  // stands where it is
  a.run(0.2f);
  // Measured from where the bandit stands after settling, and with its speed at zero it stays
  // there. Otherwise a small drift could move the case of 5.0 across the edge.
  a.enemy("Edge", b.position() + Vec3(c.distance, 0, 0));
  a.run(0.2f);
  const bool shot = c.defender ? b.getComponent<player::IndependentPlayerAI>()->isAttackPending()
                               : followerOf(b).isAttackPending();
  EXPECT_EQ(shot, c.shoots);
}

INSTANTIATE_TEST_SUITE_P(Edges, AttackRange,
                         ::testing::Values(RangeCase{false, 5.0f, true}, RangeCase{false, 5.01f, false},
                                           RangeCase{true, 5.0f, false}, RangeCase{true, 4.99f, true}));

TEST(GangDefender, WalksHomeWhenItsTargetDiesThenTakesTheNextOne) {
  GangArena a;
  const Vec3 home(10, 0, 10);
  tl::GameObject& d = a.spawn("PlayerBandit_OnBase", home);
  auto& defender = *d.getComponent<player::IndependentPlayerAI>();
  a.run(0.2f);
  // Seven units is beyond the attack range of 5, so the defender has to leave home to shoot. With
  // 20 hit points the raider falls to a single shot.
  tl::Ref<tl::GameObject> first(&addEnemy(a.scene(), "Raider", home + Vec3(7, 0, 0), 20));
  a.run(0.1f);
  EXPECT_EQ(defender.currentEnemy(), first.tryGet());
  EXPECT_TRUE(defender.hasHome());
  // Home is the place where the defender stood before it gave chase, here compared while it has
  // barely set off.
  EXPECT_LT(glm::length(defender.home() - d.position()), 0.3f);
  // Long enough for the walk into range, the shot and the 1.5 seconds that a body without
  // animation remains after its death.
  a.run(4.0f);
  EXPECT_FALSE(first.alive()) << "shot once in range and removed after its explosion";
  a.run(3.0f);
  EXPECT_EQ(defender.currentEnemy(), nullptr);
  EXPECT_LT(glm::length(d.position() - defender.home()), player::BarracksDefender::kHomeReach) << "back home";
  EXPECT_FALSE(d.getComponent<tl::AnimationController>()->getBool("IsRunning"));

  // Placed in another direction than the first, so the defender has to choose a fresh target after
  // it has come to rest.
  tl::GameObject& next = addEnemy(a.scene(), "Second", home + Vec3(0, 0, -8), 100);
  a.run(0.1f);
  EXPECT_EQ(defender.currentEnemy(), &next);
}

}  // namespace
}  // namespace player_test
