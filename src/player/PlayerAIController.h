#pragma once
// An army unit or army vehicle. Before the attack it walks to the weapon place (when there is
// one) and then to its stand position. Once the attack order has put it in combat it picks a
// random defender of the base under attack (see AttackRootController), walks to it when a
// complete path leads there, and fires when in range; a vehicle turns its gun tower instead of
// its body. A shot's damage lands when the interval ends, and only if the target is still in
// range then. On a won level it celebrates.
#include <vector>

#include "platform/data/Values.h"
#include "platform/navigation/NavPath.h"
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
class NavAgent;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace player {

class AttackRootController;
class EnemyHealth;
class PlayerHealth;

class PlayerAIController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "PlayerAIController"; }

  // Level data
  float timeBetweenAttacks = 1;
  float attackRange = 6;
  int damage = 15;
  tl::LayerMask whatIsEnemy;
  std::vector<tl::Ref<tl::ParticleEffect>> particleFireGun;
  tl::TemplateRef projectile;
  bool isVehicle = false;
  tl::Ref<tl::GameObject> vehicleTower;
  // Set by the army spawner
  tl::Ref<tl::GameObject> targetToWeapons;
  tl::Ref<tl::GameObject> targetToPoint;

  float TimeBetweenAttacks() const { return timeBetweenAttacks; }
  void setTimeBetweenAttacks(float v) { timeBetweenAttacks = v; }
  int Damage() const { return damage; }
  void setDamage(int v) { damage = v; }
  bool IsCombatState() const { return isCombatState; }
  void setIsCombatState(bool v) { isCombatState = v; }
  bool IsVehicle() const { return isVehicle; }
  void setIsVehicle(bool v) { isVehicle = v; }
  tl::GameObject* TargetToWeapons() const { return targetToWeapons.tryGet(); }
  void setTargetToWeapons(tl::GameObject* o) { targetToWeapons = o; }
  tl::GameObject* TargetToPoint() const { return targetToPoint.tryGet(); }
  void setTargetToPoint(tl::GameObject* o) { targetToPoint = o; }

  // Lands the last shot's damage (if the target is still in range) and opens the next shot.
  void ResetAttack();
  void PlayGunParticles();
  void PlayGunPistolParticles();

  // What the unit holds now, for the level's other parts and for tests.
  tl::GameObject* target() const { return enemy.tryGet(); }
  tl::GameObject* enemyGroup() const { return enemyParent.tryGet(); }
  bool enemyInAttackRange() const { return isEnemyInAttackRange; }
  bool targetsSelected() const { return isTargetsSelected; }
  bool attackPending() const { return isAlreadyAttacked; }
  bool takenWeapon() const { return isTakenWeapon; }
  int shotsFired() const { return shotsFired_; }
  int hitsLanded() const { return hitsLanded_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  bool killed() const;
  void march();
  void goTo(const tl::GameObject& where);
  void setAnim(const char* parameter, bool value);
  void checkRange();
  void dropTarget();
  bool completePathTo(const tl::Vec3& to);
  void chase();
  void attack();
  void aimAt(const tl::GameObject& target);
  void fireBullets(const tl::GameObject& target);

  tl::NavAgent* agent = nullptr;
  tl::AnimationController* gangstaAnimator = nullptr;
  tl::SoundSource* gunAudio = nullptr;
  tl::Ref<PlayerHealth> _playerHealth;
  tl::Ref<EnemyHealth> _enemyHealth;
  tl::Ref<AttackRootController> _attackRootController;
  tl::Ref<tl::GameObject> enemy;
  tl::Ref<tl::GameObject> enemyParent;
  tl::NavPath path;
  bool isCombatState = false;
  bool isAlreadyAttacked = false;
  bool isEnemyInAttackRange = false;
  bool isTargetsSelected = false;
  bool isTakenWeapon = false;
  int shotsFired_ = 0;
  int hitsLanded_ = 0;
};

}  // namespace player
