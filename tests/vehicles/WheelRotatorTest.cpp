// A vehicle's wheel spins about its own axis while the vehicle moves, judged by its own motion
// or by the vehicle's body.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "vehicles/WheelRotator.h"

namespace {

using testing_support::kFrame;
using vehicles::RotationAxis;
using vehicles::WheelRotator;

struct WheelCase {
  const char* name;
  bool isRotatable;
  RotationAxis axis;
  float carSpeed;   // units a second the vehicle moves along +Z (own motion) or its body reports
  bool spins;
};

TEST(WheelRotator, SpinsAboutItsLocalAxisOnlyWhileItsVehicleMoves) {
  const WheelCase cases[] = {
      {"own motion, driving", true, RotationAxis::X, 6.0f, true},
      {"own motion, crawling below 0.5", true, RotationAxis::X, 0.3f, false},
      {"own motion, parked", true, RotationAxis::X, 0.0f, false},
      {"body, driving", false, RotationAxis::Z, 3.0f, true},
      {"body, below 0.25", false, RotationAxis::Z, 0.2f, false},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.name);
    tl::Engine engine;
    WheelRotator* wheel = nullptr;
    tl::GameObject* car = nullptr;
    testing_support::loadAndStep(engine, [&](tl::Scene& s) {
      car = &s.createObject("Car");
      auto& body = car->addComponent<tl::Body>();
      body.isKinematic = true;
      body.useGravity = false;
      tl::GameObject& w = s.createObject("Wheel");
      w.setParent(car, false);
      wheel = &w.addComponent<WheelRotator>();
      wheel->isRotatable = c.isRotatable;
      wheel->rotorRotationAxis = c.axis;
      wheel->rotationSpeed = 10;
      if (!c.isRotatable) wheel->rb = &body;
    });
    auto* body = car->getComponent<tl::Body>();
    const tl::Quat before = wheel->gameObject().rotation();
    for (int i = 0; i < 30; ++i) {
      if (c.isRotatable)
        car->setPosition(car->position() + tl::Vec3(0, 0, c.carSpeed * kFrame));
      else
        body->setVelocity({0, 0, c.carSpeed});
      engine.step(kFrame);
    }
    const tl::Quat after = wheel->gameObject().rotation();
    const float turned = tl::math::angleBetween(before, after);
    if (c.spins) {
      EXPECT_GT(turned, 5.0f);
      // The spin stays about the chosen local axis: that axis does not move.
      const tl::Vec3 axis = c.axis == RotationAxis::X ? tl::math::kRight : c.axis == RotationAxis::Y ? tl::math::kUp : tl::math::kForward;
      EXPECT_NEAR(glm::length(after * axis - before * axis), 0.0f, 1e-4f);
    } else {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
  }
}

}  // namespace
