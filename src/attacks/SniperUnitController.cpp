/*
 * Runs a timer while the attack is on and, once it passes the cooldown, calls Shoot, which picks a
 * target, plays the gun sound and either deals the damage at once or ties it to the end of a
 * bullet's tween. The search is centred on the object that onStart finds by its tag.
 */
#include "attacks/SniperUnitController.h"

#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/ArmyAttackController.h"
#include "player/EnemyHealth.h"

namespace attacks {

void SniperUnitController::onStart() { playerLeader = scene().findWithTag("PlayerLeader"); }

void SniperUnitController::onFrame() {
  if (!player::ArmyAttackController::IsAttackStarted()) return;
  time += engine().time().deltaTime();
  if (time > coolDownShot) Shoot();
}

void SniperUnitController::Shoot() {
  time = 0;
  tl::GameObject* leader = playerLeader.tryGet();
  if (!leader) return;
  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  const std::vector<tl::Collider*> near = physics.overlapSphere(leader->position(), sightRange, whatIsEnemy.bits);
  if (near.empty()) return;
  tl::GameObject& target = near[static_cast<size_t>(engine().random().range(0, static_cast<int>(near.size())))]->gameObject();
  enemy = &target;
  _enemyHealth = target.getComponentInParent<player::EnemyHealth>();
  ++shotsFired_;
  if (auto* sound = gunAudio.tryGet()) {
    sound->pitch = engine().random().range(1.0f, 1.2f);
    sound->play();
  }
  // Captured by value, so a later shot that replaces _enemyHealth cannot redirect a bullet already
  // in flight. The damage is skipped if the victim no longer exists on arrival.
  tl::Ref<player::EnemyHealth> victim = _enemyHealth;
  const int hit = damage;
  auto land = [victim, hit] {
    if (auto* health = victim.tryGet()) health->TakeDamage(hit);
  };
  if (!projectile) {
    land();
    return;
  }
  const tl::Vec3 from = muzzlePos ? muzzlePos->position() : gameObject().position();
  tl::GameObject& bullet = projectile.instantiate(scene(), from);
  tl::Ref<tl::GameObject> bulletRef(&bullet);
  // The end point is fixed at the moment of firing: the bullet does not follow a moving target,
  // yet the damage still lands.
  const tl::Vec3 to = target.position() + tl::Vec3(0, 1.75f, 0);
  tl::tween::move(bullet, to, kBulletFlight).onComplete([bulletRef, land] {
    if (auto* b = bulletRef.tryGet()) b->scene().destroy(*b);
    land();
  });
}

}  // namespace attacks
