/*
 * Follows the gun-money wallet by polling: onFrame compares the balance with the last one seen and
 * toggles the cached child models only on a change, while the stack's place is set anew each
 * frame.
 */
#include "economy/GunBackPackController.h"

#include "economy/LevelWallets.h"

namespace game {

void GunBackPackController::onStart() {
  previousMoneyCount = GunMoneySystem::CountOfGunMoney();
  guns.clear();
  for (tl::GameObject* child : gameObject().children()) guns.emplace_back(child);
  if (tl::GameObject* packs = moneyBackPack.tryGet(); packs && packs->childCount() > 0) firstMoneyPack = packs->child(0);
  secondPos_ = gameObject().localPosition();
  // The position in the level data is the one used with packs showing.
  firstPos_ = secondPos_ + tl::Vec3(0, 0, kSlideBack);
  show(previousMoneyCount);
}

void GunBackPackController::onFrame() {
  const int gunMoney = GunMoneySystem::CountOfGunMoney();
  if (gunMoney != previousMoneyCount) {
    previousMoneyCount = gunMoney;
    show(gunMoney);
  }
  const tl::GameObject* pack = firstMoneyPack.tryGet();
  gameObject().setLocalPosition(pack && pack->activeSelf() ? secondPos_ : firstPos_);
}

void GunBackPackController::show(int gunMoney) {
  // 23 gun money gives 23 / 5 = 4, so indices 0 to 3 show; with fewer children than that, all of
  // them do.
  const int shown = gunMoney / kGunMoneyPerModel;
  for (size_t i = 0; i < guns.size(); ++i)
    if (tl::GameObject* g = guns[i].tryGet()) g->setActive(static_cast<int>(i) < shown);
}

int GunBackPackController::shownGuns() const {
  int n = 0;
  for (const auto& g : guns)
    if (const tl::GameObject* o = g.tryGet()) n += o->activeSelf();
  return n;
}

}  // namespace game
