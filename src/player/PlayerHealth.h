#pragma once
// Hit points of a player-side fighter: the leader, gang bandits, army units and vehicles. Damage
// only arrives through TakeDamage. A killed fighter plays its death animation (or explodes and is
// removed, for a vehicle); the leader's object is only deactivated, to be brought back by the
// level's resurrection. Out of combat the leader regains hit points every second. Any other
// fighter goes once its death animation has played, leaving its body lying `bodySeconds`
// (FallenBody).
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
class NavAgent;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace player {

class CharacterMovement;

class PlayerHealth : public tl::Component {
 public:
  std::string_view typeName() const override { return "PlayerHealth"; }

  int healthPoints = 100;
  tl::Ref<tl::ParticleEffect> explosion;
  tl::Ref<tl::SoundSource> audio;  // death sound
  int hpRegeneration = 5;
  bool isDamageTaken = false;
  bool isKilled = false;
  float bodySeconds = 2.5f;

  void TakeDamage(int damage);

  int HealthPoints() const { return healthPoints; }
  void setHealthPoints(int v) { healthPoints = v; }
  int HpRegeneration() const { return hpRegeneration; }
  void setHpRegeneration(int v) { hpRegeneration = v; }
  bool IsDamageTaken() const { return isDamageTaken; }
  void setIsDamageTaken(bool v) { isDamageTaken = v; }
  bool IsKilled() const { return isKilled; }
  void setIsKilled(bool v) { isKilled = v; }

  int maxHealth() const { return maxHealth_; }
  bool isMainChar() const { return isMainChar_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void findParts();
  void regenerate();

  int maxHealth_ = 0;
  bool isMainChar_ = false;
  bool partsFound_ = false;
  float time_ = 0;
  tl::AnimationController* _animator = nullptr;
  tl::NavAgent* agent = nullptr;
  tl::Ref<CharacterMovement> _characterMovement;
  tl::Ref<tl::Component> _gunLootController;  // a GunDrop
};

}  // namespace player
