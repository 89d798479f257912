#pragma once
// The damage flash on a fighter's body renderer: every frame in which the fighter was hit (and
// still lives) starts a flash that lights each material slot's emission at 2.5 times its own
// colour and puts it back 0.5 s later. Each flash ends its own lighting, whatever others run.
#include "platform/scene/Component.h"

namespace tl {
class MeshRenderer;
}

namespace player {

class EnemyHealth;
class PlayerHealth;

// The flash itself, shared by the player-side and enemy versions.
class DamageFlash : public tl::Component {
 public:
  static constexpr float kDuration = 0.5f;
  static constexpr float kBoost = 2.5f;
  static constexpr const char* kEmissionKeyword = "_EMISSION";
  static constexpr const char* kEmissionColor = "_EmissionColor";

 protected:
  void onStart() override;
  void onFrame() override;
  // A flash cut short by deactivation (the dead leader's object) is put out, so the fighter does
  // not come back glowing.
  void onDisable() override;
  // The hit flag and killed flag of the health this renderer shows; false without a health.
  virtual bool takeHit() = 0;
  virtual void findHealth() = 0;

 private:
  tl::Routine flash();
  void light(float factor, bool emission);
  tl::MeshRenderer* render = nullptr;
  bool lit_ = false;
};

class TakenDamageEffect : public DamageFlash {
 public:
  std::string_view typeName() const override { return "TakenDamageEffect"; }

 protected:
  bool takeHit() override;
  void findHealth() override;

 private:
  tl::Ref<PlayerHealth> _playerHealth;
};

class TakenDamageEffectEnemy : public DamageFlash {
 public:
  std::string_view typeName() const override { return "TakenDamageEffectEnemy"; }

 protected:
  bool takeHit() override;
  void findHealth() override;

 private:
  tl::Ref<EnemyHealth> _playerHealth;
};

}  // namespace player
