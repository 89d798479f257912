#pragma once
// A rigid body on an object. Its shape is the first solid (non-trigger, non-mesh) collider on
// the same object; without one it still moves but touches nothing. The other colliders of the
// object and of its children ride along with it and never touch or trigger on it (a rider's
// capsule or a bumper trigger on a car). A dynamic body is moved by
// the physics world and writes its pose back to the object; a kinematic body follows its object
// and keeps and reports the velocity it was given without moving by it.
#include <cstdint>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

class btRigidBody;

namespace tl {

// How a force is applied: a force and an acceleration act over one physics step (the force
// divided by the mass), an impulse and a velocity change act at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Body : public Component {
 public:
  // Position and rotation locks, per world axis.
  enum Constraint : uint32_t {
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  };

  std::string_view typeName() const override { return "Body"; }

  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  uint32_t constraints = 0;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  float speed() const { return glm::length(velocity()); }
  // Degrees per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& degreesPerSecond);

  // Forces are applied by the next physics step; a kinematic body ignores them.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // A push away from `origin` that falls off linearly to nothing at `radius` (a radius of 0 or
  // less reaches everywhere at full strength). `upwardsModifier` lowers the origin, lifting
  // the push. A body at the origin itself is pushed straight up.
  void addExplosionForce(float force, const Vec3& origin, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves or turns the body (and its object) to a world pose at once.
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct BodyAccess;
  Vec3 storedVelocity_{0.0f};
  Vec3 storedAngular_{0.0f};  // radians per second
  Vec3 pendingForce_{0.0f};
  Vec3 pendingImpulse_{0.0f};
  // The live dynamic body in the physics world, when there is one.
  btRigidBody* dynamic_ = nullptr;
};

}  // namespace tl
