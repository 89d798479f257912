#pragma once
// A released barrel: it turns to face the leader, then rolls that way, spinning, until it bursts
// after timeToBlow seconds and throws numberOfGuns guns around.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Body;
class MeshRenderer;
class ParticleEffect;
}  // namespace tl

namespace game {

class BarrelRotator final : public tl::Component {
 public:
  std::string_view typeName() const override { return "BarrelRotator"; }

  // Level data
  float speed = 4;
  float speedRotation = 200;  // degrees per second
  float timeToBlow = 2.5f;
  tl::Ref<tl::ParticleEffect> _particleSystem;
  tl::TemplateRef gun;  // a BarrelGunDrop gun
  int numberOfGuns = 6;

  tl::GameObject* Target() const { return target.tryGet(); }
  void setTarget(tl::GameObject* t) { target = t; }
  bool burst() const { return burst_; }
  tl::Vec3 rollingDirection() const { return dir; }

 protected:
  void onStart() override;
  void onPhysicsStep() override;

 private:
  void blow();

  tl::Ref<tl::GameObject> target;
  tl::Ref<tl::Body> m_Rigidbody;
  tl::Ref<tl::MeshRenderer> _meshRenderer;
  tl::Vec3 m_EulerAngleVelocity{0.0f};
  tl::Vec3 dir{0.0f};
  float currentTime = 0;
  bool burst_ = false;
};

}  // namespace game
