/*
 * Takes the weapon house zone from start to purchase and tells other zones about it. Start is a
 * routine that sets the gauge, waits one frame and then applies the stored opened state; a
 * completed payment applies the opened state and stores it. Both go through UnLockBuilding, which
 * recolours the building, switches buttons, collider and zone, and raises
 * CheckAvailableMinometBuying.
 */
#include "facilities/WeaponHouseUnlockController.h"

#include "persistence/Keys.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphics.h"

namespace facilities {

namespace {
PayZoneRow weaponHouseRow() {
  PayZoneRow r;
  r.wallet = Wallet::Money;
  r.cost = &HousesCostManagerScriptableObject::costOfWeaponHouse;
  r.fillKey = keys::FillImageBuyWeaponHouse;
  r.remainingKey = keys::BuyWeaponHouseCost;
  r.openedKey = keys::CheckOpenedWeapon;
  r.readsBack = true;
  r.flight = TokenFlight::Carried;
  r.tokenInterval = 0.15f;
  return r;
}
bool isGlass(const std::string& name) { return name == "Glass (Instance)" || name == "Glass.001 (Instance)"; }
}  // namespace

const PayZoneRow& WeaponHouseUnlockController::row() const {
  static const PayZoneRow r = weaponHouseRow();
  return r;
}

// The hooks are static and shared with other zones, so they are emptied at creation, before any
// zone joins at start; a later reset would drop listeners.
void WeaponHouseUnlockController::created() {
  BuyHouse.reset();
  CheckAvailableMinometBuying.reset();
}

void WeaponHouseUnlockController::onStart() { startRoutine(startAfterTheOthers(), "weapon house start"); }

tl::Routine WeaponHouseUnlockController::startAfterTheOthers() {
  joinHook(BuyHouse);
  if (tl::Image* gauge = fillUpgradeImage.tryGet()) gauge->setFillAmount(CurrentFillImage());
  if (weaponBuilding) renderer_ = weaponBuilding->getComponent<tl::MeshRenderer>();
  // One frame, so that the other zones have joined CheckAvailableMinometBuying.
  co_await tl::nextFrame();
  UnLockBuilding(Opened() == 1);
  showRemaining();
}

void WeaponHouseUnlockController::colour(const tl::Material& look) {
  tl::MeshRenderer* renderer = renderer_.tryGet();
  if (!renderer) return;
  const auto slots = renderer->materials();
  for (const tl::MaterialPtr& slot : slots) {
    // Panes keep their own look. The match is on the exact name, so a glass material named
    // otherwise is recoloured with the walls.
    if (!slot || isGlass(slot->name)) continue;
    slot->setColor(look.color());
    slot->setFloat("_Metallic", look.getFloat("_Metallic"));
    slot->setFloat("_Glossiness", look.getFloat("_Glossiness"));
    slot->setColor("_EmissionColor", look.getColor("_EmissionColor"));
  }
}

void WeaponHouseUnlockController::UnLockBuilding(bool isIOpened) {
  if (const tl::MaterialPtr& look = isIOpened ? playerMat : unBoughtMat) colour(*look);
  show(weaponButtons, isIOpened);
  if (tl::Collider* c = buttonsCollider.tryGet()) c->setEnabled(isIOpened);
  setZoneActive(!isIOpened);
  CheckAvailableMinometBuying();
}

void WeaponHouseUnlockController::complete() {
  playAudio();
  UnLockBuilding(true);
  SetOpened(1);
  setBought();
  // UnLockBuilding has already raised this hook, but before SetOpened and setBought; the second
  // raise runs the listeners with the purchase recorded.
  CheckAvailableMinometBuying();
}

}  // namespace facilities
