/*
 * Pays for all stacked guns in one sum when the leader enters, then shows them flying over. The
 * routine lists the children, pays, detaches each gun and sends it off, and destroys them after a
 * wait. Other visitors end it at the first check.
 */
#include "economy/LootExchangeController.h"

#include <vector>

#include "economy/LevelWallets.h"
#include "framework/SaturatingMath.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

namespace game {

void LootExchangeController::onTriggerEnter(tl::Collider& other) {
  startRoutine(collect(tl::Ref<tl::GameObject>(&other.gameObject())), "LootExchangeController.collect");
}

tl::Routine LootExchangeController::collect(tl::Ref<tl::GameObject> visitor) {
  tl::GameObject* leader = visitor.tryGet();
  if (!leader || !leader->compareTag("PlayerLeader")) co_return;
  const std::vector<tl::GameObject*> stacked = gameObject().children();
  if (!stacked.empty())
    if (auto* s = gunpickUpSound.tryGet()) s->play();
  GunMoneySystem::SetCountOfGunMoney(addSat(GunMoneySystem::CountOfGunMoney(), mulSat(static_cast<int64_t>(stacked.size()), paymentNumber)));
  std::vector<tl::Ref<tl::GameObject>> flying;
  for (tl::GameObject* g : stacked) {
    // Paid guns leave the stack at once, so a quick second visit cannot pay them again.
    g->setParent(nullptr, true);
    tl::tween::kill(*g);
    tl::tween::move(*g, leader->position() + tl::Vec3(0, 0.75f, 0), kFlightSeconds);
    flying.emplace_back(g);
  }
  // Slightly longer than the 0.25 s flight, so the guns arrive before they are destroyed.
  co_await tl::waitSeconds(0.26);
  // A gun may have gone during the wait, so each is looked up again.
  for (auto& g : flying)
    if (tl::GameObject* o = g.tryGet()) scene().destroy(*o);
}

}  // namespace game
