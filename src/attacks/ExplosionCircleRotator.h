#pragma once
// A blast ring that spins about its own forward axis.
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace attacks {

class ExplosionCircleRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ExplosionCircleRotator"; }

  // Level data: degrees a second.
  float speed = 15;

 protected:
  void onFrame() override {
    const tl::Quat turn = glm::angleAxis(glm::radians(speed * engine().time().deltaTime()), tl::Vec3(0, 0, 1));
    gameObject().setLocalRotation(gameObject().localRotation() * turn);
  }
};

}  // namespace attacks
