/*
 * Checks that registration makes the listed game types findable by name in the data registry, and
 * that a type's injection points come out in a fixed order, its own before inherited ones.
 */
#include <gtest/gtest.h>

#include "game/GameRegistration.h"
#include "platform/data/Registry.h"

namespace {

TEST(FrameworkRegistration, InjectedTypesListTheirInjectionPointsMostDerivedFirst) {
  game::registerGameTypes();
  const tl::data::TypeInfo* progression = tl::data::registry().find("SceneProgression");
  // Stops the test here on a failed lookup, because the loop below dereferences the pointer.
  ASSERT_NE(progression, nullptr);
  std::vector<std::string> points;
  for (const auto& p : progression->injections) points.push_back(p.name + ":" + p.typeName);
  EXPECT_EQ(points, (std::vector<std::string>{"_analytics:LevelReports", "_signalBus:SignalBus",
                                              "_sceneProgression:SceneProgression"}));
  for (const char* name : {"MonoDI", "FirstScene", "WaitSystem", "AnalyticsHandler", "MoneySystem", "MoneyManager",
                           "GunMoneySystem", "CameraHandler", "InjectCameraInCanvas"})
    EXPECT_NE(tl::data::registry().find(name), nullptr) << name;
}

}  // namespace
