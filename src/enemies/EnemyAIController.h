#pragma once
// A guard of an enemy base: a soldier, a machine gunner or a tank standing at its post around a
// protected zone (the last child tagged "ProtectZone" of the guard's grandparent; the zone's
// position is the centre, half its x scale the radius). A guard ignores everything outside the
// zone. When player-side fighters enter it, the guard picks a "Player"-tagged fighter before the
// leader, runs to it and shoots once it is in range; it never runs after the leader, only shoots
// it from where it stands, and switches to a "Player"-tagged fighter right after its next shot.
// A tank turns its gun tower instead of its body. When the zone is empty the guard walks back to
// its post. A shot's damage lands when the shot interval ends, if the target was in range at the
// last check.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
class NavAgent;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace player {
class EnemyHealth;
class PlayerHealth;
}  // namespace player

namespace enemies {

class EnemyAIController : public tl::Component {
 public:
  std::string_view typeName() const override { return "EnemyAIController"; }

  float timeBetweenAttacks = 1.2f;
  float attackRange = 8;
  int damage = 15;
  tl::LayerMask whatIsPlayer;
  std::vector<tl::Ref<tl::ParticleEffect>> particleFireGun;
  tl::TemplateRef projectile;
  bool isVehicle = false;
  tl::Ref<tl::GameObject> vehicleTower;

  // Lands the last shot's damage and opens the next shot.
  void ResetAttack();
  // Every muzzle flash.
  void PlayGunParticles();
  void PlayGunPistolParticles();

  bool IsVehicle() const { return isVehicle; }

  // What the guard holds now, for the level's other parts and for tests.
  tl::GameObject* target() const { return player.tryGet(); }
  player::PlayerHealth* targetHealth() const;
  bool playerInSightRange() const { return isPlayerInSightRange; }
  bool playerInAttackRange() const { return isPlayerInAttackRange; }
  bool targetsSelected() const { return isTargetsSelected; }
  bool attackPending() const { return isAlreadyAttacked; }
  tl::Vec3 post() const { return firstPos; }
  tl::GameObject* zone() const { return protectingZone.tryGet(); }
  // The protected sphere's radius: half the zone's world scale along x.
  float zoneRadius() const;
  int shotsFired() const { return shotsFired_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  bool killed() const;
  bool zoneTest() const;
  std::vector<tl::GameObject*> fightersInZone() const;
  void dropTarget();
  void setAnim(const char* parameter, bool value);
  bool agentMoving() const;
  void returnToPost();
  void chasePlayer();
  void moveToTarget();
  void attackPlayer();
  void aimAt(const tl::GameObject& target);
  void fireBullets(const tl::GameObject& target);

  tl::NavAgent* _navMeshAgent = nullptr;
  tl::Ref<tl::GameObject> player;
  tl::Ref<player::PlayerHealth> _playerHealth;
  tl::Ref<player::EnemyHealth> _enemyHealth;
  tl::AnimationController* enemyAnimator = nullptr;
  tl::SoundSource* gunAudio = nullptr;
  tl::Ref<tl::GameObject> protectingZone;
  tl::Vec3 firstPos{0.0f};
  bool isAlreadyAttacked = false;
  bool isPlayerInSightRange = false;
  bool isPlayerInAttackRange = false;
  bool isTargetsSelected = false;
  int shotsFired_ = 0;
};

}  // namespace enemies
