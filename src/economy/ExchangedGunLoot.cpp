/*
 * Takes the gun on the leader's first contact and flies it to a point above the leader; the wallet
 * is paid and the gun removed only when that flight ends.
 */
#include "economy/ExchangedGunLoot.h"

#include "economy/LevelWallets.h"
#include "framework/SaturatingMath.h"
#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

void ExchangedGunLoot::onTriggerStay(tl::Collider& other) {
  if (isPickedUp || !other.gameObject().compareTag("PlayerLeader")) return;
  tl::log::info("LOOOTED!");
  // Stay events repeat while the leader stands inside, so the flag is set before the flight
  // starts; otherwise each event would start another.
  isPickedUp = true;
  tl::tween::kill(gameObject());
  tl::Ref<ExchangedGunLoot> me(this);
  tl::tween::move(gameObject(), other.gameObject().position() + tl::Vec3(0, 1, 0), 0.15f).onComplete([me] {
    ExchangedGunLoot* g = me.tryGet();
    if (!g) return;
    GunMoneySystem::SetCountOfGunMoney(addSat(GunMoneySystem::CountOfGunMoney(), g->addingMoneyAmount));
    if (currentGameState == GameState::LevelComplete) g->gameObject().setActive(false);
    else g->scene().destroy(g->gameObject(), 0.01);
  }, me);
}

}  // namespace game
