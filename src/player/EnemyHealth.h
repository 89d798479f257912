#pragma once
// Hit points of an enemy fighter. Damage only arrives through takeDamage; the hit that brings the
// points to zero or below kills the fighter for good: it starts its death (animation, or
// explosion and removal for a vehicle), leaves the sight of the player's side and its group.
// Once the death animation has played, the fighter goes and leaves its body lying `bodySeconds`
// (FallenBody).
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
class NavAgent;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace player {

class EnemyHealth : public tl::Component {
 public:
  std::string_view typeName() const override { return "EnemyHealth"; }

  int healthPoints = 100;
  tl::Ref<tl::ParticleEffect> explosion;
  tl::Ref<tl::SoundSource> deathSound;
  bool isDamageTaken = false;
  bool isKilled = false;
  float bodySeconds = 2.5f;

  void TakeDamage(int damage);

  bool IsDamageTaken() const { return isDamageTaken; }
  void setIsDamageTaken(bool v) { isDamageTaken = v; }
  bool IsKilled() const { return isKilled; }
  void setIsKilled(bool v) { isKilled = v; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void findParts();
  tl::AnimationController* _animator = nullptr;
  tl::NavAgent* agent = nullptr;
};

// Shared by both health components: whether a killed fighter's "Death" state has played through.
bool deathAnimationEnded(const tl::AnimationController* animator);

}  // namespace player
