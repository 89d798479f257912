#pragma once
// Spins a vehicle's wheel about one of its local axes while the vehicle moves. A wheel judges
// motion by its own position change (`isRotatable`), or by the speed of the vehicle's body or
// navigation agent.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace tl {
class Body;
class NavAgent;
}  // namespace tl

namespace vehicles {

enum class RotationAxis { X = 0, Y = 1, Z = 2 };

class WheelRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "WheelRotator"; }

  static constexpr float kOwnMotion = 0.5f;   // units a second, by position change
  static constexpr float kBodyMotion = 0.25f; // units a second, by body or agent

  // Level data
  RotationAxis rotorRotationAxis = RotationAxis::X;
  float rotationSpeed = 10;
  bool isRotatable = true;
  tl::Ref<tl::NavAgent> _navMeshAgent;
  tl::Ref<tl::Body> rb;

  bool IsRotatable() const { return isRotatable; }
  void setIsRotatable(bool v) { isRotatable = v; }
  float Velocity() const { return velocity; }
  // The unnormalised step rotation of an axis.
  static tl::Quat stepRotation(RotationAxis axis);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  bool moves(float dt);

  tl::Quat rotationQuaternion{1, 0, 0, 0};
  float velocity = 0;
  tl::Vec3 previous{0};
};

}  // namespace vehicles
