#pragma once
// A bought sniper tower. While the army's attack is on it fires every `coolDownShot` seconds at a
// random enemy within `sightRange` of the leader (not of the tower); the damage lands when the
// bullet arrives. With no enemy near the leader it skips the shot and waits a full interval again.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}

namespace player {
class EnemyHealth;
}

namespace attacks {

class SniperUnitController final : public tl::Component {
 public:
  std::string_view typeName() const override { return "SniperUnitController"; }

  static constexpr float kBulletFlight = 0.35f;

  // Level data
  float sightRange = 15;
  int damage = 250;
  tl::LayerMask whatIsEnemy;
  tl::Ref<tl::SoundSource> gunAudio;
  tl::TemplateRef projectile;
  tl::Ref<tl::GameObject> muzzlePos;
  float coolDownShot = 5;

  // Run-time state
  tl::Ref<tl::GameObject> playerLeader;
  tl::Ref<tl::GameObject> enemy;
  float time = 0;

  void Shoot();
  int shotsFired() const { return shotsFired_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Ref<player::EnemyHealth> _enemyHealth;
  int shotsFired_ = 0;
};

}  // namespace attacks
