#pragma once
// The leader's controls. Every frame the leader walks by the virtual joystick (world axes, not
// normalised: half deflection walks at half speed), drives its animation, and while an enemy is
// within sight turns to the nearest one and fires at it by itself. A shot's damage lands when the
// shot interval ends, on the target the leader looked at last. On the motorbike the leader keeps
// steering while fighting and only fires at enemies less than 45 degrees off its heading.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
class CharacterMover;
class Collider;
class Joystick;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace player {

class EnemyHealth;
class PlayerHealth;

class CharacterMovement : public tl::Component {
 public:
  std::string_view typeName() const override { return "CharacterMovement"; }

  float speed = 5;
  float rotateSpeed = 25;
  int damage = 35;
  float timeBetweenAttacks = 1;
  float sightRange = 8;
  tl::LayerMask whatIsEnemy;
  tl::Ref<tl::Joystick> variableJoystick;
  tl::Ref<tl::ParticleEffect> particleFireGun;
  tl::TemplateRef projectile;
  tl::Ref<tl::SoundSource> gunAudio;
  bool isBiking = false;

  // The transform of the collider nearest the leader (squared distance; ties keep the earlier
  // one), or nullptr for an empty list.
  tl::GameObject* GetClosestEnemy(const std::vector<tl::Collider*>& enemies) const;
  void AttackEnemy();
  void ResetAttack();
  void PlayGunParticles();

  float Speed() const { return speed; }
  void setSpeed(float v) { speed = v; }
  float RotateSpeed() const { return rotateSpeed; }
  void setRotateSpeed(float v) { rotateSpeed = v; }
  tl::AnimationController* Animator() const { return animator; }
  void setAnimator(tl::AnimationController* a) { animator = a; }
  bool IsEnemyInSightRange() const { return isEnemyInSightRange; }
  void setIsEnemyInSightRange(bool v) { isEnemyInSightRange = v; }
  bool IsBiking() const { return isBiking; }
  void setIsBiking(bool v) { isBiking = v; }

  // The current target, or nullptr.
  tl::GameObject* currentEnemy() const { return enemy.tryGet(); }
  bool isAttackPending() const { return isAlreadyAttacked; }
  // Shots fired since the leader's creation.
  int shotsFired() const { return shotsFired_; }

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  static constexpr float kVelocityDamp = 0.1f;
  void celebrate(float dt);
  void steeringTurn(const tl::Vec3& direction, float dt);
  void faceTarget(const tl::GameObject& target, float dt);
  void fireBullet(const tl::GameObject& target);

  tl::AnimationController* animator = nullptr;
  tl::CharacterMover* characterController = nullptr;
  tl::Ref<PlayerHealth> _playerHealth;
  tl::Ref<tl::GameObject> enemy;
  tl::Ref<tl::GameObject> previousEnemy;
  tl::Ref<EnemyHealth> _enemyHealth;
  bool isEnemyInSightRange = false;
  bool isAlreadyAttacked = false;
  bool isAlreadyPlayed = false;
  int shotsFired_ = 0;
};

}  // namespace player
