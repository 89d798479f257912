#pragma once
// What every member of a fighting group does, whichever side it is on: keep its formation point,
// chase a field target chosen through the opponents' busy markers (the first free one in
// hierarchy order, else one at random), chase bandits standing at a barracks, and shoot. A shot
// closes the gate; its damage lands on the cached target health when the shot interval ends.
// The follower and the head bandit of the gang decide between these steps each frame; an enemy
// squad's members do the same against the player's side.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "player/FighterHealth.h"

namespace tl {
class AnimationController;
class NavAgent;
class ParticleEffect;
}  // namespace tl

namespace player {

class FightingGroup;

class GangMember : public tl::Component {
 public:
  float sightRange = 9;
  // A target at this distance or closer can be shot.
  float attackRange = 5;
  // Seconds between shots; a shot's damage lands when they are over.
  float timeBetweenAttacks = 1;
  int damage = 20;
  tl::LayerMask whatIsEnemy;
  tl::LayerMask whatIsEnemyOnBase;
  tl::Ref<tl::ParticleEffect> particleFireGun;
  // The group's formation object, and this member's point relative to it (a world vector taken
  // when the member joined: the formation does not turn with its object).
  tl::Ref<tl::GameObject> destinationPoint;
  tl::Vec3 offset{0.0f};

  tl::GameObject* DestinationPoint() const { return destinationPoint.tryGet(); }
  void setDestinationPoint(tl::GameObject* point) { destinationPoint = point; }
  tl::Vec3 Offset() const { return offset; }
  void setOffset(const tl::Vec3& v) { offset = v; }

  // The combat values a defender behaviour on the same bandit takes over.
  void GetPlayersData(float& outSightRange, float& outAttackRange, float& outTimeBetweenAttacks, int& outDamage) const;
  void PlayGunParticles();
  void ResetAttack();

  // Where the member stands now, for tests and the run dump.
  tl::GameObject* currentEnemy() const { return enemy.tryGet(); }
  tl::GameObject* currentEnemyOnBase() const { return enemyOnBase.tryGet(); }
  bool isAttackPending() const { return isAlreadyAttacked; }
  bool targetSelected() const { return isTargetsSelected; }
  bool enemyInSight() const { return isEnemyInSightRange; }
  int shotsFired() const { return shotsFired_; }
  // The formation point this member keeps, in the world.
  tl::Vec3 formationPoint() const;
  FightingGroup* group() const;

 protected:
  void onCreate() override;
  void onStart() override;

  // The defender behaviour on the same object, switched off when the member is enabled at creation.
  virtual tl::Component* defenderOnSameObject() const = 0;
  // The group component on the member's parent (it must implement FightingGroup).
  virtual tl::Component* groupOn(tl::GameObject& parent) const = 0;
  // How much shorter the defender's sight is than the member's.
  virtual float defenderSightCut() const = 0;
  // Whether a shot writes "Enemy Is Attacking!" to the log: the gang's members write it for shots
  // at bandits on base.
  virtual bool logsShot(bool onBase) const { return onBase; }
  // Whether a member that sees no bandit on base joins the group's fight at the barracks it is
  // fighting: the gang's followers are drawn in so; squad members and the head bandit choose only
  // from what they see.
  virtual bool joinsUnseenFight() const { return false; }

  // Parented, started and alive: the member may decide this frame.
  bool mayAct() const;
  // The sight tests and the range test on the current bandit on base.
  void senseEnemies();
  void keepFormation(float arrivalThreshold);
  void chase();
  // Picks a bandit on base from the barracks of the first one in sight (or, for members drawn
  // into the group's fight, from the barracks fought) and makes that barracks the group's fight.
  void chaseOnBase();
  // Ends the group's fight on base once the barracks fought has nobody standing there.
  void endFinishedBaseFight();
  void attack(bool onBase);
  float distanceTo(const tl::GameObject& other) const;

  tl::NavAgent* _navMeshAgent = nullptr;
  tl::AnimationController* banditAnimator = nullptr;
  float randomSpeedAnim = 1;
  FighterHealth playerHealth;
  tl::Ref<tl::Component> group_;
  bool bound_ = false;

  bool isTargetsSelected = false;
  tl::Ref<tl::GameObject> enemy;
  tl::Ref<tl::GameObject> enemyOnBase;
  bool isEnemyInSightRange = false;
  bool isEnemyInAttackRange = false;
  bool isAlreadyAttacked = false;
  bool isEnemyOnBaseInSightRange = false;
  bool isEnemyOnBaseInAttackRange = false;
  FighterHealth _enemyHealth;

 private:
  void setAnimation(bool running, bool attacking);
  // The muzzle flash and the tracer of a shot.
  void showShot(bool onBase);
  int shotsFired_ = 0;
};

}  // namespace player
