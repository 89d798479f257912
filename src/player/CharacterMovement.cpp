/*
 * Moves the player's leader, steers its heading and animation, and fights enemies that come within
 * sight. Each frame keeps a fixed order: win and death checks, sensing, walking, animation, then
 * either combat or free steering. Combat picks a target and can call AttackEnemy on every frame;
 * two flags there turn those calls into timed shots and muzzle flashes, and the delayed
 * ResetAttack and PlayGunParticles clear them again. The bullet is only a visual: damage goes
 * through the cached EnemyHealth when ResetAttack runs.
 */
#include "player/CharacterMovement.h"

#include <algorithm>
#include <limits>

#include "framework/ShotTracer.h"
#include "framework/SharedFacts.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace player {

using tl::Vec3;

void CharacterMovement::onCreate() { animator = getComponent<tl::AnimationController>(); }

void CharacterMovement::onStart() {
  characterController = getComponent<tl::CharacterMover>();
  _playerHealth = getComponent<PlayerHealth>();
}

void CharacterMovement::celebrate(float dt) {
  if (!animator) return;
  animator->setBool("IsOnBike", false);
  animator->setBool("IsWin", true);
  animator->setBool("IsRunning", false);
  animator->setBool("IsCombat", false);
  animator->setFloat("VelocityZ", 0, kVelocityDamp, dt);
  animator->setFloat("VelocityX", 0, kVelocityDamp, dt);
}

void CharacterMovement::onFrame() {
  const float dt = engine().time().deltaTime();
  if (game::currentGameState == game::GameState::LevelComplete) {
    celebrate(dt);
    return;
  }
  if (auto* health = _playerHealth.tryGet(); health && health->IsKilled()) return;

  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  tl::GameObject& self = gameObject();
  const Vec3 origin = self.position();
  isEnemyInSightRange = physics.checkSphere(origin, sightRange, whatIsEnemy.bits);

  Vec3 m(0.0f);
  if (auto* stick = variableJoystick.tryGet()) m = tl::math::kForward * stick->vertical() + tl::math::kRight * stick->horizontal();
  const bool moving = glm::length(m) > 0;
  if (moving && characterController) characterController->move(m * speed * dt);

  // Normalised, so the animation gets direction only: walking straight ahead aims VelocityZ at 1
  // even at half deflection, and walking backwards aims it at -1. Without input both aims are 0.
  const Vec3 d = tl::math::normalizeOrZero(m);
  if (animator) {
    animator->setFloat("VelocityZ", glm::dot(d, self.forward()), kVelocityDamp, dt);
    animator->setFloat("VelocityX", glm::dot(d, self.right()), kVelocityDamp, dt);
  }

  const bool touchHeld = tl::Input::of(engine()).pointerHeld();
  if (isEnemyInSightRange) {
    enemy = GetClosestEnemy(physics.overlapSphere(origin, sightRange, whatIsEnemy.bits));
    if (auto* target = enemy.tryGet()) {
      if (!isBiking) {
        faceTarget(*target, dt);
        AttackEnemy();
      } else {
        if (touchHeld) steeringTurn(d, dt);
        if (tl::math::angleBetween(target->position() - self.position(), self.forward()) < 45.0f) AttackEnemy();
      }
    }
    if (animator) animator->setBool("IsCombat", true);
    // Leaves before the free steering below, so on foot the joystick still moves the leader but
    // faceTarget alone decides its heading.
    return;
  }
  if (animator) {
    animator->setBool("IsCombat", false);
    animator->setBool("IsRunning", moving);
  }
  if (touchHeld) steeringTurn(d, dt);
}

// Blends the heading towards `direction` by an eased share of the gap. With rotateSpeed 25 and dt
// 0.02, s is 0.5; from dt 0.04 on it is capped at 1, so a slow frame cannot overshoot.
void CharacterMovement::steeringTurn(const Vec3& direction, float dt) {
  const float s = std::min(1.0f, rotateSpeed * dt);
  const float t = tl::math::smoothStep01(s);
  const Vec3 forward = gameObject().forward();
  gameObject().setForward(forward + (direction - forward) * t);
}

void CharacterMovement::faceTarget(const tl::GameObject& target, float dt) {
  const Vec3 from = gameObject().position(), to = target.position();
  // Height is dropped so the leader turns about the vertical only and does not tilt towards a
  // higher or lower target. For a target directly above or below nothing remains, and the rotation
  // stays as it is.
  const Vec3 look = tl::math::normalizeOrZero(Vec3(to.x - from.x, 0, to.z - from.z));
  if (look == Vec3(0.0f)) return;
  gameObject().setRotation(tl::math::nlerp(gameObject().rotation(), tl::math::lookRotation(look), std::min(1.0f, dt * 9.0f)));
}

tl::GameObject* CharacterMovement::GetClosestEnemy(const std::vector<tl::Collider*>& enemies) const {
  tl::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const Vec3 origin = gameObject().position();
  for (tl::Collider* c : enemies) {
    const float d = tl::math::sqrDistance(origin, c->gameObject().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = &c->gameObject();
    }
  }
  return best;
}

void CharacterMovement::AttackEnemy() {
  tl::GameObject* target = enemy.tryGet();
  // The health is looked up again only for a new target or when the cached component is gone,
  // since this can run every frame in combat.
  if (target && (!_enemyHealth || previousEnemy != target)) {
    previousEnemy = target;
    _enemyHealth = target->getComponent<EnemyHealth>();
  }
  if (!isAlreadyAttacked) {
    isAlreadyAttacked = true;
    ++shotsFired_;
    if (auto* sound = gunAudio.tryGet()) {
      sound->pitch = engine().random().range(1.0f, 1.2f);
      sound->play();
    }
    if (target) fireBullet(*target);
    invoke(&CharacterMovement::ResetAttack, timeBetweenAttacks, "ResetAttack");
  }
  // The flash has its own gate: it comes 0.25 s after the call that arms it, and can repeat within
  // one shot interval.
  if (!isAlreadyPlayed) {
    isAlreadyPlayed = true;
    invoke(&CharacterMovement::PlayGunParticles, 0.25f, "PlayGunParticles");
  }
}

void CharacterMovement::fireBullet(const tl::GameObject& target) {
  if (!projectile) return;
  const Vec3 start = particleFireGun ? particleFireGun->gameObject().position() : gameObject().position();
  game::traceShot(gameObject(), start, target);
  tl::GameObject& bullet = projectile.instantiate(scene(), start);
  const Vec3 end(target.position().x, bullet.position().y, target.position().z);
  tl::Ref<tl::GameObject> bulletRef(&bullet);
  // The bullet goes when its flight ends, whether or not the leader is still there.
  tl::tween::move(bullet, end, 0.1f).onComplete([bulletRef] {
    if (auto* b = bulletRef.tryGet()) b->scene().destroy(*b);
  });
}

void CharacterMovement::ResetAttack() {
  // With damage 35, an enemy at 100 points goes to 65, 30 and -5, so the third landed shot kills
  // it.
  if (auto* health = _enemyHealth.tryGet()) health->TakeDamage(damage);
  isAlreadyAttacked = false;
}

void CharacterMovement::PlayGunParticles() {
  if (auto* flash = particleFireGun.tryGet()) flash->play();
  isAlreadyPlayed = false;
}

}  // namespace player
