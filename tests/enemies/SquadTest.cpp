// Enemy squads: the roster's joining and respawn, the squad's walks between barracks, how its
// members share out the player side's fighters and go for bandits on base first, the game state
// freezing them, and the barracks defender of an enemy bandit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SquadFixture.h"
#include "player/BarracksBandits.h"

namespace enemies_test {
namespace {

using game::UIManager;

// Four bandits take points 0 to 3 of the five, then the second is destroyed, so points 1 and 4 are
// free when the next two join. That gap tells filling the lowest free point apart from simply
// appending at the end.
TEST(SquadRoster, TakesBanditsOnTheLowestFreePointAndRefusesThemWhenFull) {
  SquadArena a;
  std::vector<tl::GameObject*> joined;
  for (int i = 0; i < 4; ++i) joined.push_back(&a.member(Vec3(static_cast<float>(i), 0, 0)));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.pointOf(*joined[static_cast<size_t>(i)]), i) << "from point 0 up";
  a.scene().destroy(*joined[1]);
  a.run(0.1f);  // point 1 frees once its bandit is gone
  // The answer is true when no point is free, whatever the name suggests: it is false here with
  // points 1 and 4 open, and true below once all five are taken.
  EXPECT_FALSE(a.roster->CheckFreePointForNewBandit());

  tl::GameObject& first = a.member(Vec3(0, 0, 5));
  tl::GameObject& second = a.member(Vec3(1, 0, 5));
  EXPECT_EQ(a.pointOf(first), 1) << "the lowest free point";
  EXPECT_EQ(a.pointOf(second), 4);
  EXPECT_TRUE(a.roster->CheckFreePointForNewBandit());
  // A sixth bandit for five points. The roster leaves it as it was: no parent, no Enemy tag, and
  // its squad AI still off.
  tl::GameObject& refused = a.member(Vec3(2, 0, 5));
  EXPECT_EQ(refused.parent(), nullptr);
  EXPECT_FALSE(aiOf(refused).enabled());
  EXPECT_EQ(refused.tag(), "Untagged");

  EXPECT_EQ(first.parent(), a.root);
  EXPECT_EQ(first.tag(), "Enemy");
  EXPECT_EQ(first.layer(), player_test::kEnemyLayer);
  EXPECT_TRUE(aiOf(first).enabled());
  // The formation object moves to each walk goal, so absolute point positions change while the
  // difference between two points does not. With the default layout, point 1 lies at (-2, 0, -1.5)
  // from point 0.
  const Vec3 offset = a.points[1]->position() - a.points[0]->position();
  EXPECT_LT(glm::length(aiOf(first).Offset() - offset), 1e-5f) << "measured from point 0";
  // Joining is followed by one frame before the defender component is checked, since the switch
  // from barracks defence to squad AI is only expected to show by then.
  a.engine.step(kFrame);
  EXPECT_FALSE(first.getComponent<enemies::IndependentEnemyAI>()->enabled()) << "its barracks defence ends";
  EXPECT_TRUE(refused.getComponent<enemies::IndependentEnemyAI>()->enabled()) << "the refused one still defends";
  // Three survivors of the first four plus the two newcomers make five; neither the destroyed
  // bandit nor the refused one is counted.
  EXPECT_EQ(a.roster->members().size(), 5u);
}

// The marker and the chase flag are set by hand, with the fighter about 42 units from the member,
// so that the respawn alone has to clear both.
TEST(SquadRoster, RespawnsOneBanditAfterRespawnTimeOfPlayAndClearsThePlayersMarkers) {
  SquadArena a;
  tl::GameObject& last = a.member(Vec3(0, 0, 0));
  tl::GameObject& f = a.fighter("Fighter", Vec3(30, 0, 30));
  // The fighter was created after the arena's first frame, so the squad is made to collect the
  // player side again before the marker is set.
  a.squad->GetAllPlayers();
  f.getComponent<player::BusyBanditChecker>()->setIsFighting(true);
  a.engine.step(kFrame);
  a.scene().destroy(last);
  a.engine.step(kFrame);  // the squad is empty from here
  a.squad->setIsChasingPlayer(true);

  // Fifteen seconds outside play are longer than the whole respawn time of 10, so a timer that
  // kept running here would already have made a bandit.
  UIManager::currentState = UIManager::GameState::LevelComplete;
  a.run(15);
  EXPECT_EQ(a.roster->respawns(), 0) << "only play counts";
  UIManager::currentState = UIManager::GameState::Game;
  // 9.9 s of play stay just short of the 10 s limit, and the 0.2 s below cross it. The marker must
  // still be set in between, which ties its release to the respawn and not to the squad becoming
  // empty.
  a.run(9.9f);
  EXPECT_EQ(a.roster->respawns(), 0);
  EXPECT_TRUE(busy(f));
  a.run(0.2f);
  ASSERT_EQ(a.roster->respawns(), 1);
  ASSERT_EQ(a.roster->members().size(), 1u);
  tl::GameObject& made = a.roster->members().front()->gameObject();
  EXPECT_EQ(a.pointOf(made), 0);
  // The arena puts the respawn point at local (3, 0, 3), about 4.2 units from the marker. A bandit
  // made before the point was reset would therefore miss the 1.5 limit.
  EXPECT_LT(flat(made.position(), a.spawnMarker->position()), 1.5f) << "made at the reset respawn point";
  EXPECT_LT(flat(a.respawnPoint->position(), a.spawnMarker->position()), 1e-5f);
  EXPECT_FALSE(busy(f)) << "the player side's markers are free again";
  EXPECT_FALSE(a.squad->IsChasingPlayer());
  // 25 s would be enough for two more respawns if the timer ran while a member lives.
  a.run(25);
  EXPECT_EQ(a.roster->respawns(), 1) << "no second bandit while the first lives";
}

TEST(SquadWalking, TheFirstArrivalEndsTheWalkAndTheNextGoalComesAfterTimeBetweenWalking) {
  SquadArena a({{0, 0, 0}, {3, 0, 0}}, {{0, 0, 8}});  // timeBetweenWalking 5
  ASSERT_TRUE(a.squad->IsWalkPointSet()) << "the first goal on the first frame of play";
  // Loading the arena already ran the first frame, so this is the time at which the first goal was
  // chosen; the limits below count from it.
  const double chosen = a.engine.time().time();
  EXPECT_LT(glm::length(a.squad->WalkPoint() - Vec3(0, 0, 8)), 1e-5f);
  EXPECT_LT(glm::length(a.formation->position() - Vec3(0, 0, 8)), 1e-5f) << "the formation moves to the goal";
  // Point 0 ends up at (0, 0, 8) and point 1 at (3, 0, 8), so this member has 8 units to walk and
  // the other 14. The difference ensures that one arrival alone ends the walk.
  tl::GameObject& near = a.member(Vec3(0, 0, 0));
  tl::GameObject& far = a.member(Vec3(3, 0, -6));
  while (a.squad->IsWalkPointSet() && a.engine.time().time() < chosen + 4.9) a.engine.step(kFrame);
  EXPECT_FALSE(a.squad->IsWalkPointSet()) << "the nearer member arrived";
  EXPECT_LT(glm::length(near.position() - Vec3(0, 0, 8)), enemies::EnemyAI::kArrival);
  EXPECT_GT(glm::length(far.position() - Vec3(3, 0, 8)), 1.0f) << "the other has not";
  // Nobody may end the next walk on the frame it begins.
  a.scene().destroy(near);
  a.scene().destroy(far);
  while (!a.squad->IsWalkPointSet() && a.engine.time().time() < chosen + 6) a.engine.step(kFrame);
  const double next = a.engine.time().time();
  // The wait counts from the choice of the previous goal, not from the arrival: counted from the
  // arrival, the gap would be 5 s plus the walking time. Two frames of slack allow for the step in
  // which the timer runs out.
  EXPECT_GT(next - chosen, 5.0);
  EXPECT_LT(next - chosen, 5.0 + 2 * kFrame);
}

// Fighters are created from x = 4 down to x = -4, while the first member stands at x = 0. By
// distance it would take the second fighter, so getting the first one shows that hierarchy order
// decides.
TEST(SquadTargets, ThreeFreeFightersGoOneEachInHierarchyOrderTheOtherEnemiesPickAtRandom) {
  SquadArena a({{0, 0, 0}, {-2, 0, 0}, {2, 0, 0}, {-4, 0, 0}, {4, 0, 0}});
  std::vector<tl::GameObject*> fighters;
  for (float x : {4.0f, 0.0f, -4.0f}) fighters.push_back(&a.fighter("F" + std::to_string(fighters.size() + 1), Vec3(x, 0, 7)));
  std::vector<tl::GameObject*> members;
  for (float x : {0.0f, -2.0f, 2.0f, -4.0f, 4.0f}) members.push_back(&a.member(Vec3(x, 0, 0)));
  a.engine.step(kFrame);
  a.engine.step(kFrame);
  // The expected pairing follows creation index, so the members are sorted by it instead of
  // relying on the order in which they were spawned.
  std::sort(members.begin(), members.end(), [](auto* l, auto* r) { return aiOf(*l).creationIndex() < aiOf(*r).creationIndex(); });
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(aiOf(*members[i]).currentEnemy(), fighters[i]) << "member " << i;
  // The last two members pick at random, so the check accepts any of the three fighters and does
  // not depend on a seed.
  const std::set<tl::GameObject*> all(fighters.begin(), fighters.end());
  for (size_t i = 3; i < 5; ++i) EXPECT_TRUE(all.count(aiOf(*members[i]).currentEnemy())) << "member " << i;
  for (tl::GameObject* f : fighters) EXPECT_TRUE(busy(*f));
  EXPECT_TRUE(a.squad->IsChasingPlayer());
}

// The player's bandits standing at a barracks, as a squad member finds them.
class StandingBandits : public tl::Component, public player::BarracksBandits {
 public:
  std::vector<tl::Ref<tl::GameObject>> bandits;
  // Counting also drops the references whose bandit has been destroyed, so the count covers living
  // bandits only.
  int CountBanditsOnBase() override {
    std::erase_if(bandits, [](const auto& b) { return !b; });
    return static_cast<int>(bandits.size());
  }
  // Returns the list as it stands; references to destroyed bandits stay in it until
  // CountBanditsOnBase runs.
  const std::vector<tl::Ref<tl::GameObject>>& BanditsOnBase() const override { return bandits; }
};

TEST(SquadTargets, APlayerBanditOnBaseComesBeforeAFieldFighterInSight) {
  SquadArena a;
  tl::GameObject& field = a.fighter("Field", Vec3(0, 0, 4));
  auto& barracks = a.scene().createObject("K9");
  barracks.setPosition(Vec3(5, 0, 4));
  auto& standing = barracks.addComponent<StandingBandits>();
  tl::GameObject& onBase = addBandit(a.scene(), Vec3(5, 0, 5));  // 7.1 away, the field fighter 4
  // The tag and layer turn a field bandit into one standing on base. It also has to be a child of
  // the barracks and in its list, as set up below.
  onBase.setTag("Untagged");
  onBase.setLayer(10);  // PlayerOnBase
  onBase.setParent(&barracks);
  standing.bandits.emplace_back(&onBase);
  // The member joins last, so both possible targets exist when it makes its first choice.
  tl::GameObject& m = a.member(Vec3(0, 0, 0));
  a.run(0.1f);
  EXPECT_EQ(aiOf(m).currentEnemyOnBase(), &onBase);
  EXPECT_EQ(aiOf(m).currentEnemy(), nullptr) << "the nearer field fighter waits";
  EXPECT_FALSE(busy(field));
  a.run(3);
  EXPECT_GT(aiOf(m).shotsFired(), 0);
  EXPECT_LT(hpOf(onBase), 120);
  EXPECT_EQ(hpOf(field), 120);
}

// Once a fight on base has ended, the barracks fought is forgotten: a member that then sees
// bandits standing at another barracks goes for those, not for the old barracks' far-off ones.
TEST(SquadTargets, AnEndedFightOnBaseIsForgottenAndTheNextTargetIsOneInSight) {
  SquadArena a;
  auto standingAt = [&](const char* name, const Vec3& at) -> StandingBandits& {
    auto& barracks = a.scene().createObject(name);
    barracks.setPosition(at);
    return barracks.addComponent<StandingBandits>();
  };
  auto onBaseBandit = [&](StandingBandits& at, const Vec3& where) -> tl::GameObject& {
    tl::GameObject& b = addBandit(a.scene(), where);
    b.setTag("Untagged");
    b.setLayer(10);  // PlayerOnBase
    b.setParent(&at.gameObject());
    at.bandits.emplace_back(&b);
    return b;
  };
  StandingBandits& first = standingAt("K8", Vec3(5, 0, 4));
  tl::GameObject& near = onBaseBandit(first, Vec3(4, 0, 2));
  tl::GameObject& m = a.member(Vec3(0, 0, 0));
  a.run(0.1f);
  ASSERT_EQ(aiOf(m).currentEnemyOnBase(), &near);
  // Steps one frame at a time and stops at the first shot, so the two checks below see the squad
  // right after it. The 600 frame cap turns a member that never shoots into a failure instead of a
  // hang.
  for (int i = 0; i < 600 && aiOf(m).shotsFired() == 0; ++i) a.engine.step(kFrame);
  ASSERT_GT(aiOf(m).shotsFired(), 0);
  EXPECT_FALSE(a.squad->IsChasingPlayerOnBase()) << "the first shot ends the chase";
  EXPECT_EQ(a.squad->foughtBarracks(), nullptr) << "and the barracks fought with it";

  // The first barracks makes a new bandit far out of sight; the one fought goes; another
  // barracks' bandit stands in sight.
  onBaseBandit(first, Vec3(45, 0, 25));
  // The far bandit was added first, so the old barracks is never empty. A squad that still
  // remembered it would have a target about 51 units away, while the one at K9 is only 5 units
  // from the origin.
  a.scene().destroy(near);
  StandingBandits& second = standingAt("K9", Vec3(-5, 0, 4));
  tl::GameObject& seen = onBaseBandit(second, Vec3(-4, 0, 3));
  a.run(0.2f);
  EXPECT_EQ(aiOf(m).currentEnemyOnBase(), &seen);
}

TEST(SquadState, LeavingPlayFreezesEveryDecision) {
  SquadArena a;
  // With 10000 health the fighter outlasts both spells of shooting, so a stop in the shot count
  // can only come from the game state.
  tl::GameObject& f = a.fighter("Fighter", Vec3(0, 0, 4), 10000);
  tl::GameObject& m = a.member(Vec3(0, 0, 0));
  a.run(2);
  const int shots = aiOf(m).shotsFired();
  ASSERT_GT(shots, 0);
  UIManager::currentState = UIManager::GameState::LevelFailed;
  const Vec3 destination = m.getComponent<tl::NavAgent>()->destination();
  f.setPosition(Vec3(0, 0, 7));  // out of range: in play the member would chase
  a.run(3);
  EXPECT_EQ(aiOf(m).shotsFired(), shots);
  EXPECT_LT(glm::length(m.getComponent<tl::NavAgent>()->destination() - destination), 1e-4f) << "keeps its destination";
  UIManager::currentState = UIManager::GameState::Game;
  // Back in play the member has to close in on the moved fighter and fire again, which shows that
  // the freeze leaves the AI able to resume.
  a.run(2);
  EXPECT_GT(aiOf(m).shotsFired(), shots);
}

// A squad member shoots at exactly attackRange (5); a barracks defender (4) needs to be closer.
struct SquadRangeCase {
  bool defender;
  float distance;
  bool shoots;
};
class SquadAttackRange : public ::testing::TestWithParam<SquadRangeCase> {};

TEST_P(SquadAttackRange, MembersIncludeTheEdgeDefendersDoNot) {
  // The only formation point and the gathering point are both at the origin, where the member
  // stands, so no walk goal draws it away.
  SquadArena a({{0, 0, 0}}, {{0, 0, 0}});
  const SquadRangeCase c = GetParam();
  // A defender is spawned without being handed to the roster, so its own barracks defence stays in
  // charge; a member goes through the roster and uses the squad AI.
  tl::GameObject& b = c.defender ? a.spawn("EnemyBandit", Vec3(10, 0, 10)) : a.member(Vec3(0, 0, 0));
  b.getComponent<tl::NavAgent>()->speed = 0;  // stands where it is
  a.run(0.2f);
  // Placed relative to where the bandit stands after settling, not its spawn position, because the
  // cases differ by only 0.01 units.
  a.fighter("Edge", b.position() + Vec3(c.distance, 0, 0));
  a.run(0.2f);
  // The two kinds attack through different components, so the pending attack is read from the one
  // in charge.
  const bool shot = c.defender ? b.getComponent<enemies::IndependentEnemyAI>()->isAttackPending() : aiOf(b).isAttackPending();
  EXPECT_EQ(shot, c.shoots);
}

// Each pair brackets one limit: a member shoots at 5.0 but not at 5.01, a defender at 3.99 but not
// at 4.0.
INSTANTIATE_TEST_SUITE_P(Edges, SquadAttackRange,
                         ::testing::Values(SquadRangeCase{false, 5.0f, true}, SquadRangeCase{false, 5.01f, false},
                                           SquadRangeCase{true, 4.0f, false}, SquadRangeCase{true, 3.99f, true}));

TEST(EnemyDefender, IgnoresTheLeaderTakesAFighterWithinFiveAndWalksHomeOnceItIsGone) {
  SquadArena a;
  const Vec3 home(10, 0, 10);
  tl::GameObject& d = a.spawn("EnemyBandit", home);
  auto& defender = *d.getComponent<enemies::IndependentEnemyAI>();
  tl::GameObject& leader = addLeader(a.scene(), home + Vec3(3, 0, 0));
  a.run(0.5f);
  EXPECT_EQ(defender.currentEnemy(), nullptr) << "never the leader";
  EXPECT_EQ(leader.getComponent<player::PlayerHealth>()->healthPoints, 900);
  // Moved far off so that only the raider is near the defender for the rest of the test.
  leader.setPosition(Vec3(-30, 0, -30));

  tl::GameObject& raider = a.fighter("Raider", home + Vec3(0, 0, 6), 20);  // in sight, beyond 5
  a.run(0.2f);
  EXPECT_EQ(defender.currentEnemy(), nullptr) << "looked for within 5 units only";
  // 4.5 lies inside the search radius of 5 but outside the defender's attack range of 4, so it has
  // to leave home to shoot. That gives the walk back something to prove.
  raider.setPosition(home + Vec3(0, 0, 4.5f));
  a.run(0.1f);
  // A Ref can be asked whether its object still exists, which the plain reference to the raider
  // cannot once it is removed.
  tl::Ref<tl::GameObject> target(&raider);
  EXPECT_EQ(defender.currentEnemy(), &raider);
  a.run(5);
  EXPECT_FALSE(target.alive()) << "shot in range and removed";
  EXPECT_EQ(defender.currentEnemy(), nullptr);
  EXPECT_LT(flat(d.position(), defender.home()), player::BarracksDefender::kHomeReach) << "back home";
}

}  // namespace
}  // namespace enemies_test
