/*
 * Turns a trigger contact with a living object tagged Enemy into one counted blow, a sound and a
 * tweened slide away from the car.
 */
#include "vehicles/CarDamageDealing.h"

#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "player/EnemyHealth.h"

namespace vehicles {

void CarDamageDealing::onTriggerEnter(tl::Collider& other) {
  tl::GameObject& enemy = other.gameObject();
  if (!enemy.compareTag("Enemy")) return;
  player::EnemyHealth* health = enemy.getComponent<player::EnemyHealth>();
  if (!health) health = enemy.getComponentInParent<player::EnemyHealth>();
  if (!health || health->IsKilled()) return;
  ++hits_;
  health->TakeDamage(kDamage);
  if (auto* sound = hitSound.tryGet()) sound->play();
  tl::GameObject& pushed = health->gameObject();
  tl::Vec3 away = pushed.position() - gameObject().position();
  // Dropping the height keeps the push level: an enemy at offset (3, 1, 0) gives the direction (1,
  // 0, 0) and ends 2 units further along x.
  away.y = 0;
  // An enemy right under the car's centre slides the way the car faces.
  away = glm::length(away) > 1e-4f ? glm::normalize(away) : gameObject().forward();
  tl::tween::move(pushed, pushed.position() + away * kPush, kPushSeconds).setEase(tl::Ease::OutCubic);
}

}  // namespace vehicles
