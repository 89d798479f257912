#pragma once
// The rocket launcher's target circle, shown while the player aims a strike. The joystick slides
// it over the ground (world axes, `speed` units a second at full deflection), never farther than
// `reach` from the launcher's muzzle. Lifting the finger launches: the enemies in the circle at
// that moment are the strike's targets, whatever they do next. The rocket rises from the muzzle,
// flies a high arc to the circle with the camera riding along, and on landing every target takes
// `damage` once, the blast effect plays and the explosion sounds. A won or lost level takes the
// circle down without a launch.
//
// The circle is hidden right after the launch, so the sounds and the blast effect that play later
// belong on objects that stay shown (the launcher, the blast object of the set).
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Joystick;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace player {
class CameraFollowing;
class EnemyHealth;
}  // namespace player

namespace attacks {

class GranatometZoneController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "GranatometZoneController"; }

  static constexpr float kLaunchDelay = 0.5f;   // from the release to the rocket's rise
  static constexpr float kFlight = 1.25f;       // the arc itself
  static constexpr float kArcHeight = 10;
  static constexpr tl::Vec3 kLandingAbove{0, 1.25f, 0};
  static constexpr tl::Vec3 kBlastAbove{0, 1.5f, 0};

  // Level data
  float speed = 5;      // units a second at full deflection
  int damage = 350;
  float reach = 80;     // farthest the circle goes from the muzzle, on the ground plane
  tl::LayerMask _layerMask;
  tl::TemplateRef rocketBullet;
  tl::Ref<tl::GameObject> muzzlePos;
  tl::Ref<tl::ParticleEffect> _particleSystem;  // the blast; on an object that stays shown
  tl::Ref<tl::SoundSource> rocketShot;
  tl::Ref<tl::SoundSource> rocketExplosion;

  // Run-time state
  std::vector<tl::Ref<tl::Collider>> hitColliders;  // the colliders in the circle at the last launch

  float radius() const;
  int launches() const { return launches_; }
  int rocketsInFlight() const { return inFlight_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void steer(float dt);
  void launch();
  void blast(const std::vector<tl::Ref<player::EnemyHealth>>& targets, const tl::Vec3& at,
             tl::Ref<tl::GameObject> rocket);

  tl::Ref<tl::Joystick> variableJoystick;
  tl::Ref<player::CameraFollowing> _cameraFollowing;
  int launches_ = 0;
  int inFlight_ = 0;
};

}  // namespace attacks
