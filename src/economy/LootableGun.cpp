/*
 * Carries a dropped gun from its fall to the wallet: drop() starts the tweens, the end of the jump
 * calls land(), and take() flies the gun to the leader and pays on arrival. isLootable is set on
 * landing and cleared on taking, which keeps the trigger from taking a gun in the air or twice.
 * The leader is noticed by a search at the landing or by the trigger afterwards.
 */
#include "economy/LootableGun.h"

#include "economy/AudioPickUpSoundManager.h"
#include "economy/LevelWallets.h"
#include "framework/SaturatingMath.h"
#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "player/CharacterMovement.h"

namespace game {

void LootableGun::findLeader() { playerChar = scene().findObjectOfType<player::CharacterMovement>(); }

void LootableGun::drop(const tl::Vec3& to) {
  tl::GameObject& self = gameObject();
  tl::Ref<LootableGun> me(this);
  tl::tween::rotate(self, tl::Vec3(0.0f), 0.5f);
  tl::tween::scale(self, scaleValue, 0.75f);
  tl::tween::jump(self, to, 2, 1, 1).onComplete([me] {
    if (LootableGun* g = me.tryGet()) g->land();
  }, me);
}

void LootableGun::land() {
  landed_ = true;
  tl::GameObject& self = gameObject();
  tl::tween::moveAxis(self, tl::tween::Axis::Y, self.position().y - 0.5f, 1.5f)
      .setEase(tl::Ease::InSine)
      .setLoops(-1, tl::LoopType::Yoyo);
  // A relative full turn ends in the orientation it began with, so restarting the loop shows no
  // jerk.
  tl::tween::rotate(self, tl::Vec3(0, 360, 0), 5)
      .setRelative()
      .setEase(tl::Ease::Linear)
      .setLoops(-1, tl::LoopType::Restart);
  isLootable = true;
  auto& physics = engine().moduleOrAdd<tl::PhysicsWorld>();
  // A leader already standing here entered while the gun could not be taken and may cause no new
  // enter event, so the landing looks around itself.
  for (tl::Collider* c : physics.overlapSphere(self.position(), kTakeRadius, _layerMask.bits))
    if (c->gameObject().compareTag("PlayerLeader")) {
      take(c->gameObject());
      return;
    }
}

void LootableGun::onTriggerEnter(tl::Collider& other) {
  if (!isLootable || !other.gameObject().compareTag("PlayerLeader")) return;
  tl::log::info("LOOOTED!");
  take(other.gameObject());
}

void LootableGun::take(tl::GameObject& leader) {
  isLootable = false;
  taken_ = true;
  tl::GameObject& self = gameObject();
  // The bobbing and the turn would pull it off its flight.
  tl::tween::kill(self);
  tl::Ref<LootableGun> me(this);
  tl::tween::move(self, leader.position() + tl::Vec3(0, 1, 0), kFlightSeconds).onComplete([me] {
    LootableGun* g = me.tryGet();
    if (!g) return;
    // Payment waits for the end of the flight; a gun destroyed on the way adds nothing.
    GunMoneySystem::SetCountOfGunMoney(addSat(GunMoneySystem::CountOfGunMoney(), g->addingMoneyAmount));
    AudioPickUpSoundManager::PlaySound();
    if (currentGameState == GameState::LevelComplete) g->gameObject().setActive(false);
    else g->scene().destroy(g->gameObject(), 0.01);
  }, me);
}

}  // namespace game
