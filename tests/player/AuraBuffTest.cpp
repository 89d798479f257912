// The leader's aura during the attack: army units inside it fire faster (15% off the interval,
// never below 0.1 s), only when they come inside while the attack is on, and get their own
// interval back when they leave or the aura is switched off around them.
#include <gtest/gtest.h>

#include <vector>

#include "ArmyFixture.h"
#include "platform/physics/Collider.h"
#include "player/AuraBuff.h"

namespace army_test {
namespace {

const Vec3 kAuraOnAt(12, 0, -20);
const Vec3 kAuraOffAt(-12, 0, -20);

json toggleZone(const std::string& name, bool isOn, const Vec3& at) {
  json z = instance("templates/zones/AuraToggleZone.json", name, at);
  z["overrides"] = {{{"object", ""}, {"component", "AuraToggle"}, {"field", "isOn"}, {"value", isOn}}};
  return z;
}

struct AuraScene : ArmyScene {
  void load(tl::Engine& e, int units, int defenderHp = 100000) {
    ArmyOptions o;
    o.units = units;
    o.bases[0].hp = defenderHp;
    o.extraObjects = {toggleZone("AuraOn", true, kAuraOnAt), toggleZone("AuraOff", false, kAuraOffAt)};
    ArmyScene::load(e, o);
  }
  tl::GameObject& aura() const { return *leader->findChild("AuraHolder")->child(0); }
  void stepOnto(const Vec3& where) const {
    leader->setPosition(where);
    run(0.1f);
  }
  void startAttack() const {
    leaderInZone();
    tapScreen();
    tapButton();
  }
  // The leader walks just behind `unit` for `seconds`, frame by frame.
  void follow(const player::PlayerAIController& unit, float seconds) const {
    for (int f = 0; f < frames(seconds); ++f) {
      leader->setPosition(unit.transform().position() + Vec3(0, 0, -1.5f));
      engine->step(kFrame);
    }
  }
  static player::AuraBuff& buff(const player::PlayerAIController& unit) { return *unit.getComponent<player::AuraBuff>(); }
};

// Seconds between the unit's shots while the leader walks behind it (with the aura on or off),
// over the shots of `seconds` once it has started firing.
std::vector<float> fireGaps(AuraScene& s, player::PlayerAIController& unit, float seconds) {
  std::vector<float> gaps;
  int shots = unit.shotsFired();
  float sinceShot = -1;
  for (int f = 0; f < frames(seconds); ++f) {
    s.follow(unit, kFrame);
    if (sinceShot >= 0) sinceShot += kFrame;
    if (unit.shotsFired() > shots) {
      if (sinceShot >= 0) gaps.push_back(sinceShot);
      sinceShot = 0;
      shots = unit.shotsFired();
    }
  }
  return gaps;
}

TEST(AuraBuff, UnitsInsideTheAuraDuringTheAttackFireFasterButNeverBelowATenthOfASecond) {
  struct Case {
    float interval;
    bool auraOn;
    float expected;
  };
  for (const Case c : {Case{1.0f, true, 0.85f}, Case{1.0f, false, 1.0f}, Case{0.11f, true, 0.1f}}) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval << (c.auraOn ? " inside" : " outside") << " the aura");
    tl::Engine engine;
    AuraScene s;
    s.load(engine, 1);
    player::PlayerAIController& unit = *s.units()[0];
    unit.setTimeBetweenAttacks(c.interval);
    s.stepOnto(c.auraOn ? kAuraOnAt : kAuraOffAt);
    ASSERT_EQ(s.aura().activeSelf(), c.auraOn);
    s.startAttack();
    ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());

    const std::vector<float> gaps = fireGaps(s, unit, 16);
    EXPECT_EQ(AuraScene::buff(unit).IsBuffed(), c.auraOn);
    EXPECT_FLOAT_EQ(unit.TimeBetweenAttacks(), c.expected);
    ASSERT_GE(gaps.size(), 3u) << "the unit reached the base and kept firing";
    for (float gap : gaps) EXPECT_NEAR(gap, c.expected, 2.5f * kFrame);
  }
}

TEST(AuraBuff, LeavingTheAuraGivesBackTheIntervalTheUnitHadOnEntering) {
  tl::Engine engine;
  AuraScene s;
  s.load(engine, 1);
  player::PlayerAIController& unit = *s.units()[0];
  s.stepOnto(kAuraOnAt);
  s.startAttack();
  unit.setTimeBetweenAttacks(0.6f);  // a weapon shown since the start
  s.follow(unit, 0.5f);
  ASSERT_TRUE(AuraScene::buff(unit).IsBuffed());
  EXPECT_FLOAT_EQ(unit.TimeBetweenAttacks(), 0.51f);
  tl::GameObject* star = unit.gameObject().findChild("StarBuff");
  EXPECT_TRUE(star->activeSelf()) << "the star shows while buffed";

  s.leader->setPosition(unit.transform().position() + Vec3(0, 0, -12));
  s.run(0.1f);
  EXPECT_FALSE(AuraScene::buff(unit).IsBuffed());
  EXPECT_FLOAT_EQ(unit.TimeBetweenAttacks(), 0.6f);
  EXPECT_FALSE(star->activeSelf());

  s.follow(unit, 0.3f);
  EXPECT_TRUE(AuraScene::buff(unit).IsBuffed()) << "coming back inside buffs it again";
  EXPECT_FLOAT_EQ(unit.TimeBetweenAttacks(), 0.51f) << "from the restored interval, not compounded";
}

TEST(AuraBuff, InsideBeforeTheAttackStartsGivesNoBuffEvenWhenTheAttackStartsAroundIt) {
  tl::Engine engine;
  AuraScene s;
  s.load(engine, 2);
  s.stepOnto(kAuraOnAt);
  player::PlayerAIController& unit = *s.units()[0];
  s.follow(unit, 0.5f);
  EXPECT_FALSE(AuraScene::buff(unit).IsBuffed());
  s.zone->Attack();
  ASSERT_TRUE(player::ArmyAttackController::IsAttackStarted());
  s.follow(unit, 2);
  for (auto* ai : s.units()) {
    EXPECT_FALSE(AuraScene::buff(*ai).IsBuffed());
    EXPECT_FLOAT_EQ(ai->TimeBetweenAttacks(), 1.0f);
  }
}

TEST(AuraBuff, SwitchingTheAuraOffAroundBuffedUnitsEndsTheirBuff) {
  tl::Engine engine;
  AuraScene s;
  s.load(engine, 1);
  player::PlayerAIController& unit = *s.units()[0];
  s.stepOnto(kAuraOnAt);
  s.startAttack();
  s.follow(unit, 0.5f);
  ASSERT_TRUE(AuraScene::buff(unit).IsBuffed());

  // The off zone is brought under the leader, who stays by the unit.
  tl::GameObject* off = s.scene->findObject("AuraOff");
  off->setPosition(s.leader->position());
  s.follow(unit, 0.2f);
  EXPECT_FALSE(s.aura().activeSelf());
  EXPECT_FALSE(s.aura().getComponent<tl::Collider>()->enabled());
  EXPECT_FALSE(AuraScene::buff(unit).IsBuffed()) << "a hidden aura ends its contacts without an exit";
  EXPECT_FLOAT_EQ(unit.TimeBetweenAttacks(), 1.0f);
}

}  // namespace
}  // namespace army_test
