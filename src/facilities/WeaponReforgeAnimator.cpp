/*
 * Plays reforging runs one after another in an endless coroutine. Each run waits for weaponMade(),
 * carries the blank to the press, swaps the model during the stroke, carries it out and resets the
 * machine. The waits, not tween callbacks, keep the steps in order, so they must match the tween
 * durations. isMoving links the routine to onFrame, which scrolls the belt only during a run.
 */
#include "facilities/WeaponReforgeAnimator.h"

#include "economy/LevelWallets.h"
#include "facilities/ReforgeWeaponUpgradeController.h"
#include "facilities/ReforgeWeaponsController.h"
#include "facilities/ReforgerLook.h"
#include "platform/render/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"

namespace facilities {

namespace {
tl::GameObject* at(const std::vector<tl::Ref<tl::GameObject>>& points, size_t i) {
  return i < points.size() ? points[i].tryGet() : nullptr;
}
}  // namespace

// Child order decides the model: child 0 is the blank and child n is shown for level n, so
// reordering the children changes what a level looks like.
void WeaponReforgeAnimator::onCreate() { weapons = reforger_look::childrenOf(weaponsParent); }

bool WeaponReforgeAnimator::weaponMade() const {
  const ReforgeWeaponsController* c = _reforgeWeaponsController.tryGet();
  return c && c->IsCreatedWeapon() && game::GunMoneySystem::CountOfGunMoney() > 0;
}

void WeaponReforgeAnimator::onStart() { startRoutine(animate(), "reforge animation"); }

void WeaponReforgeAnimator::onFrame() {
  if (!isMoving) return;
  // y is kept between runs, so the belt resumes where it stopped; a run of about 1.6 s shifts it
  // by 0.16.
  y += 0.1f * engine().time().deltaTime();
  reforger_look::scrollBelt(renderer.tryGet(), y);
}

tl::Routine WeaponReforgeAnimator::animate() {
  const reforger_look::Machine m{weaponsParent, pressHand, points, weapons, _particleReforging, poofEffect};
  reforger_look::reset(m);
  isMoving = false;
  for (;;) {
    co_await tl::waitUntil([this] { return weaponMade(); });
    const ReforgeWeaponUpgradeController* up = _reforgeWeaponUpgradeController.tryGet();
    // Read once per run, so an upgrade made during the run shows from the next one on.
    const int level = up ? up->WeaponLvl() : ReforgeWeaponUpgradeController::kStartWeaponLvl;
    reforger_look::showOnly(m, 0);
    isMoving = true;
    tl::GameObject* carried = weaponsParent.tryGet();
    if (carried) {
      if (tl::GameObject* p = at(points, 1)) tl::tween::move(*carried, p->position(), 0.5f).setEase(tl::Ease::Linear);
      if (tl::GameObject* p = at(points, 2)) tl::tween::move(*carried, p->position(), 0.2f).setEase(tl::Ease::Linear).setDelay(0.5f);
    }
    co_await tl::waitSeconds(0.75);
    reforger_look::press(m, level, 0.1f);
    // The stroke reaches its bottom after 0.1 + 0.25 = 0.35 s, so the weapon leaves just as the
    // model changes, while the hand is still to rise.
    co_await tl::waitSeconds(0.35);
    if (carried) {
      if (tl::GameObject* p = at(points, 3)) tl::tween::move(*carried, p->position(), 0.1f).setEase(tl::Ease::Linear);
      if (tl::GameObject* p = at(points, 4)) tl::tween::move(*carried, p->position(), 0.35f).setEase(tl::Ease::Linear).setDelay(0.1f);
    }
    co_await tl::waitSeconds(0.5);
    // Clearing the flag is what ends the run for weaponMade(); left set, the next waitUntil would
    // pass and replay the same weapon.
    if (ReforgeWeaponsController* c = _reforgeWeaponsController.tryGet()) c->SetIsCreatedWeapon(false);
    if (tl::ParticleEffect* p = poofEffect.tryGet()) {
      if (carried) p->gameObject().setPosition(carried->position());
      p->play();
    }
    reforger_look::reset(m);
    isMoving = false;
  }
}

}  // namespace facilities
