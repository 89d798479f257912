// Level 1's flag gate opens once the level's count upgrades are used up, and only once.
#include "../army/UpgradeLevelFixture.h"
#include "army/UnitsCountupgradeSystem.h"
#include "effects/GatesRotator.h"
#include "platform/physics/Collider.h"

namespace army_test {
namespace {

TEST(FlagGate, OpensTheFrameAfterTheCountUpgradesAreMaxedAndNeverTurnsAgain) {
  Level l(1);
  tl::GameObject& gate = l.at("FlagGate/Gate");
  auto& rotator = *gate.getComponent<effects::GatesRotator>();
  l.run(1);
  EXPECT_FALSE(rotator.IsOpened());
  // The gate starts at zero degrees, so the angle reached later is the whole swing.
  EXPECT_NEAR(gate.euler().y, 0, 1e-3);

  army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = true;
  l.engine.step(kFrame);
  EXPECT_TRUE(rotator.IsOpened()) << "the solid box is off at once";
  l.run(1.1f);
  EXPECT_NEAR(gate.euler().y, rotator.angle, 1e-2) << "swung open over 1 s";

  // Turns the gate back by hand and then lets the flag go off and on again. A gate that reacted to
  // each change would swing once more and stand at rotator.angle after 1.1 s instead of zero.
  gate.setLocalEuler({0, 0, 0});
  army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = false;
  l.engine.step(kFrame);
  army::UnitsCountupgradeSystem::isForCurrentLvlMaxed = true;
  l.run(1.1f);
  EXPECT_NEAR(gate.euler().y, 0, 1e-3) << "an opened gate does not turn again";
}

}  // namespace
}  // namespace army_test
