// The aura's toggle zones in the shipped home area: on shows the aura (regeneration 5), off hides
// it (regeneration 25), each setting staying after the leader leaves; the circle's pulse; the
// holder kept upright; level 1 has no toggles.
#include <gtest/gtest.h>

#include <algorithm>

#include "../army/UpgradeLevelFixture.h"
#include "platform/physics/Collider.h"
#include "player/AuraToggle.h"
#include "player/BuffCircleAnimator.h"
#include "player/PlayerHealth.h"

namespace army_test {
namespace {

struct AuraLevel : Level {
  using Level::Level;
  tl::GameObject& holder() const { return *leader->findChild("AuraHolder"); }
  tl::GameObject& aura() const { return *holder().child(0); }
  bool auraShown() const { return aura().activeSelf() && aura().getComponent<tl::Collider>()->enabled(); }
  player::PlayerHealth& health() const { return *leader->getComponent<player::PlayerHealth>(); }
  // Hit points gained over `seconds` from `start`, with no enemy in sight.
  int regained(float seconds, int start = 100) {
    health().setHealthPoints(start);
    run(seconds);
    return health().HealthPoints() - start;
  }
};

TEST(AuraToggle, EachZoneSetsTheAuraAndTheRegenerationAndTheSettingStaysAfterLeaving) {
  AuraLevel l(2);
  EXPECT_FALSE(l.auraShown()) << "hidden with its collider off at the start";

  l.standAt("HomeArea/AuraOn");
  EXPECT_TRUE(l.auraShown());
  EXPECT_EQ(l.health().HpRegeneration(), player::AuraToggle::kRegenerationAuraOn);
  l.walkAway();
  EXPECT_TRUE(l.auraShown());
  EXPECT_NEAR(l.regained(3.05f), 3 * 5, 5) << "5 a second away from the zone";

  l.standAt("HomeArea/AuraOff");
  EXPECT_FALSE(l.aura().activeSelf());
  EXPECT_FALSE(l.aura().getComponent<tl::Collider>()->enabled());
  l.walkAway();
  EXPECT_EQ(l.health().HpRegeneration(), player::AuraToggle::kRegenerationAuraOff);
  EXPECT_NEAR(l.regained(3.05f), 3 * 25, 25) << "25 a second after leaving the off zone";

  l.standAt("HomeArea/AuraOn");
  EXPECT_TRUE(l.auraShown()) << "switched on again";
  EXPECT_EQ(l.health().HpRegeneration(), 5);
}

TEST(AuraToggle, LevelOneHasNoToggles) {
  Level l(1);
  EXPECT_FALSE(l.at("HomeArea/AuraOn").activeInHierarchy());
  EXPECT_FALSE(l.at("HomeArea/AuraOff").activeInHierarchy());
}

TEST(BuffCircleAnimator, TheCirclePulsesToFifteenPercentAlphaOverFiveSecondsAndBackForever) {
  AuraLevel l(2);
  l.standAt("HomeArea/AuraOn");
  auto& circle = *l.aura().getComponentInChildren<player::BuffCircleAnimator>();
  const float full = circle.alpha();
  ASSERT_GT(full, 0.5f);
  l.run(0.1f + 2.5f - 3 * kFrame);
  // In-sine: at half the time less than a third of the way down.
  EXPECT_GT(circle.alpha(), full - (full - 0.15f) / 3);
  EXPECT_LT(circle.alpha(), full - 0.05f);
  float low = 1, high = 0;
  for (int f = 0; f < static_cast<int>(2.6f / kFrame); ++f) {
    l.engine.step(kFrame);
    low = std::min(low, circle.alpha());
  }
  for (int f = 0; f < static_cast<int>(10 / kFrame); ++f) {
    l.engine.step(kFrame);
    high = std::max(high, circle.alpha());
    low = std::min(low, circle.alpha());
  }
  EXPECT_NEAR(low, 0.15f, 0.01f);
  EXPECT_NEAR(high, full, 0.01f) << "and back up";
}

TEST(AuraBuffDisabler, TheAuraStaysUprightWithNoRoll) {
  AuraLevel l(2);
  l.standAt("HomeArea/AuraOn");
  l.holder().setEuler(tl::Vec3(10, 40, 25));
  l.engine.step(kFrame);
  const tl::Vec3 e = l.holder().euler();
  EXPECT_NEAR(e.x, 10, 1e-2);
  EXPECT_NEAR(e.y, 40, 1e-2);
  EXPECT_NEAR(e.z, 0, 1e-2);
}

}  // namespace
}  // namespace army_test
