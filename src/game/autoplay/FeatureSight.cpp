/*
 * Turns the components of one scene object into entries of a Features record, which the planner
 * then reads to choose the leader's next goal. lookAtFeatures picks a branch by each component's
 * type name, and the small helpers above it fill the shared pad fields, find the army's spawner
 * and test whether a button can be tapped. Results build up in the same record from object to
 * object, and flags such as riding are only ever raised here, so a new look at the scene has to
 * start from a fresh Features. An absent optional means there is nothing to use at the moment.
 */
#include "game/autoplay/FeatureSight.h"

#include <string_view>

#include "army/UnitLvlUpgradeSystem.h"
#include "army/UnitSpawnController.h"
#include "army/VehicleCountUpgradeSystem.h"
#include "attacks/GranatometZoneController.h"
#include "attacks/RocketLaunchActivator.h"
#include "attacks/SniperModeActivator.h"
#include "economy/ValuteChanger.h"
#include "facilities/PayZone.h"
#include "facilities/ReforgeWeaponsController.h"
#include "facilities/Timer.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvents.h"
#include "player/ArmyAttackController.h"
#include "player/AttackUIButton.h"
#include "vehicles/CarController.h"
#include "vehicles/MotoBikeEnabler.h"
#include "vehicles/PlayersCarActivator.h"

namespace game::autoplay {

namespace {

// Gun-money facilities worth buying for what they give the leader or the army (a bike once used
// up is not bought again, and the sniper towers are left: their guns go further elsewhere).
bool isFacilityToBuy(std::string_view type) {
  return type == "CarUnlockController" || type == "MotocycleUnlockController" || type == "WeaponReforgerUnlockController";
}

// Fills the part that the rocket and sniper pads have in common; the car branch sets the same
// fields itself. The const_cast is there because Spot's reference holds a non-const object.
void readPad(const tl::GameObject& o, const facilities::AttackPad& pad, RunPad& out) {
  out.object = const_cast<tl::GameObject*>(&o);
  out.position = o.position();
  out.onPad = pad.isReadyToPress;
  out.used = pad.isPressed;
  const facilities::Timer* t = pad.cooldownTimer();
  // A pad without a timer counts as ready. With one, 0.5 left means not ready, and 0 or below
  // means ready.
  out.ready = !t || t->TimeValue() <= 0;
}

// Looks on the topmost object of the pad's hierarchy, so a pad finds its spawner only when it sits
// under that root. Callers must handle nullptr.
army::UnitSpawnController* spawnerOf(const tl::GameObject& o) {
  tl::GameObject* root = const_cast<tl::GameObject&>(o).root();
  return root ? root->getComponent<army::UnitSpawnController>() : nullptr;
}

// The centre of `button`'s rectangle when a tap there reaches it.
std::optional<tl::Vec2> tapPoint(const tl::Scene& scene, const tl::GameObject& o) {
  auto* button = o.getComponent<tl::Button>();
  auto* rect = o.getComponent<tl::Rect>();
  if (!button || !rect) return std::nullopt;
  const tl::Vec3 p = rect->screenPosition();
  const tl::Vec2 centre(p.x, p.y);
  // Another button at that point, or none, gives no tap point, so the planner is not sent to tap
  // something else.
  if (tl::buttonAt(scene, centre) != button) return std::nullopt;
  return centre;
}

}  // namespace

// The static_casts rest on the type name alone, so each name must stay paired with its class. One
// object may match several branches, and a continue skips just the current component.
void lookAtFeatures(const tl::Scene& scene, tl::GameObject& o, Features& f) {
  for (const auto& c : o.components()) {
    const std::string_view type = c->typeName();
    if (type == "RocketLaunchActivator") {
      const auto& pad = static_cast<const attacks::RocketLaunchActivator&>(*c);
      RocketSight r;
      readPad(o, pad, r);
      r.striking = pad.isStriking();
      r.aiming = pad.isAiming();
      if (tl::GameObject* circle = pad.rocketZone.tryGet()) {
        r.circle = circle->position();
        if (auto* zone = circle->getComponent<attacks::GranatometZoneController>()) {
          r.radius = zone->radius();
          r.reach = zone->reach;
          if (tl::GameObject* muzzle = zone->muzzlePos.tryGet()) r.muzzle = muzzle->position();
        }
      }
      // The radius stays 0 unless the circle exists and carries its zone controller. Without it no
      // rocket is reported, and choose() then sees no strike under way either.
      if (r.radius > 0) f.rocket = r;
    } else if (type == "SniperModeActivator") {
      const auto& pad = static_cast<const attacks::SniperModeActivator&>(*c);
      SniperSight s;
      readPad(o, pad, s);
      s.sniping = pad.isSniping();
      const tl::GameObject* scope = pad.sniperScope.tryGet();
      s.aiming = s.sniping && scope && scope->activeInHierarchy();
      // Without a main camera the eye stays at the origin and forward stays at +Z.
      if (tl::Camera* cam = tl::Camera::main(scene)) {
        s.eye = cam->gameObject().position();
        s.forward = cam->gameObject().forward();
      }
      f.sniper = s;
    } else if (type == "PlayersCarActivator") {
      const auto& pad = static_cast<const vehicles::PlayersCarActivator&>(*c);
      CarSight car;
      car.object = &o;
      car.position = o.position();
      car.onPad = pad.isReadyToPress;
      car.used = pad.isPressed;
      const facilities::Timer* t = pad.cooldownTimer();
      car.ready = !t || t->TimeValue() <= 0;
      car.driving = pad.IsDriving();
      // A car without a controller keeps the default, home. A disabled controller also means
      // parked, while an enabled one counts as home only inside the garage.
      if (const vehicles::CarController* cc = pad.carController()) car.home = !cc->enabled() || cc->IsInGarage();
      f.car = car;
    } else if (type == "MotoBikeEnabler") {
      const auto& area = static_cast<const vehicles::MotoBikeEnabler&>(*c);
      if (area.IsRidden()) f.riding = true;
      const tl::GameObject* bike = area.bike.tryGet();
      // The mount spot needs a visible bike that nobody rides and that is not on its way to base.
      if (!area.isGoingToBase && bike && bike->activeInHierarchy() && !area.IsRidden()) f.bikeMount = Spot{&o, o.position()};
    } else if (type == "ValuteChanger") {
      const auto& exchanger = static_cast<const ValuteChanger&>(*c);
      f.exchanger = Spot{&o, o.position()};
      f.exchanging = exchanger.isUpgrading;
    } else if (type == "LootExchangeController") {
      if (o.childCount() > 0) f.exchangedGuns = Spot{&o, o.position()};
    } else if (type == "ReforgeWeaponsController") {
      const auto& feed = static_cast<const facilities::ReforgeWeaponsController&>(*c);
      // With 3 of 3 weapons stored there is no feed spot, yet the price and stack count below are
      // still filled in.
      if (feed.storedWeapons() < feed.capacity()) f.reforger = Spot{&o, o.position()};
      f.reforgePrice = feed.RequiredMoneyForUpgrade();
      f.reforged = feed.storedWeapons();
      f.reforging = feed.IsUpgrading();
    } else if (type == "UnitLvlUpgradeSystem") {
      const auto& pad = static_cast<const army::UnitLvlUpgradeSystem&>(*c);
      // The level is recorded even when the pad has nothing to sell; without a spawner it keeps
      // its earlier value, -1 at first.
      if (army::UnitSpawnController* army = spawnerOf(o)) f.unitLevel = army->UpgradeUnitLvl();
      if (army::UnitSpawnController* army = spawnerOf(o); army && army->enabled() && !army::UnitSpawnController::isLvlUnitMaxed &&
                                                          army->RequiredMoneyForUpgrade() > 0)
        f.levelPad = GunPad{{&o, o.position()}, army->RequiredMoneyForUpgrade(), pad.IsUpgrading()};
    } else if (type == "VehicleCountUpgradeSystem") {
      const auto& pad = static_cast<const army::VehicleCountUpgradeSystem&>(*c);
      if (army::UnitSpawnController* army = spawnerOf(o)) f.vehicles = army->CountOfVehicles();
      // The first usable vehicle pad is kept. The count is read before this check, so it is
      // updated even by pads that are passed over here.
      if (f.vehiclePad || pad.IsLockedUpgrading() || pad.IsUpgraded() || army::UnitSpawnController::isVehicleLimit) continue;
      if (army::UnitSpawnController* army = spawnerOf(o); army && army->enabled() && army->RequiredMoneyForVehicleCountUpgrade() > 0)
        f.vehiclePad = GunPad{{&o, o.position()}, army->RequiredMoneyForVehicleCountUpgrade(), pad.IsUpgrading()};
    } else if (type == "ArmyAttackController") {
      const auto& zone = static_cast<const player::ArmyAttackController&>(*c);
      AttackZoneSight a;
      a.object = &o;
      a.position = o.position();
      a.started = player::ArmyAttackController::IsAttackStarted();
      a.onZone = zone.readyToPress();
      if (const tl::GameObject* squad = zone.SquadParent.tryGet()) a.units = static_cast<int>(squad->childCount());
      // Five positions are open before any count upgrade: an UpgradeCountTime of 3 gives 8.
      if (army::UnitSpawnController* army = spawnerOf(o)) a.positions = army->UpgradeCountTime() + 5;
      if (!f.attackZone) f.attackZone = a;
    } else if (type == "AttackUIButton") {
      const auto& button = static_cast<const player::AttackUIButton&>(*c);
      if (button.shown())
        if (auto at = tapPoint(scene, o)) f.attackButton = at;
    } else if (isFacilityToBuy(type)) {
      const auto& zone = static_cast<const facilities::PayZone&>(*c);
      // Bought, locked or disabled zones never enter the list, so what zones holds can still be
      // paid for.
      if (!zone.enabled() || zone.IsBoughtHouse() || zone.IsLockedUpgrading()) continue;
      FacilityZone z;
      z.object = &o;
      z.position = o.position();
      z.kind = std::string(type);
      z.price = zone.RequiredMoneyForUpgrade();
      z.paying = zone.IsPaying();
      f.zones.push_back(z);
    }
  }
}

}  // namespace game::autoplay
