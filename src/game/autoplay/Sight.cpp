#include "game/autoplay/Sight.h"

#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "army/PopUpRanksManager.h"
#include "attacks/TutorialRocketLauncher.h"
#include "army/UnitSpawnController.h"
#include "army/UnitsCountupgradeSystem.h"
#include "economy/LevelWallets.h"
#include "economy/TriggerDollarHandler.h"
#include "effects/GatesRotator.h"
#include "facilities/BaseUnlockController.h"
#include "facilities/PubUnlockController.h"
#include "facilities/WeaponHouseUnlockController.h"
#include "platform/data/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "territory/NewTownPopUP.h"
#include "ui/StartMenu.h"
#include "ui/UIManager.h"

namespace game::autoplay {

namespace {

// The roles the autoplayer looks for, by the type names of their components in level data.
struct Roles {
  // These strings are compared exactly with component type names, so their spelling must stay as
  // it is. This one and the next differ by a single "s" yet select different kinds of level.
  static constexpr const char* baseWin = "WinConditionController";
  static constexpr const char* barracksWin = "WinConditionsController";
  static constexpr const char* base = "ConquerBaseContoller";
  // A field name, not a type name: it is read from the base component through fieldOf, as the
  // owner of a barracks is.
  static constexpr const char* baseConquered = "isConquered";
  static constexpr const char* guard = "EnemyAIController";
  static constexpr const char* payPoint = "PaymentHouseHandler";
  static constexpr const char* flag = "FlagConquer";
  static constexpr const char* barracks = "BanditSpawnController";
  static constexpr const char* barracksOwner = "currentBarracksOwner";
};

// Pay zones: every member of the family of pay-to-unlock zones is named "...UnlockController"
// (some spell it "UnLock").
bool isPayZoneType(std::string_view type) {
  static constexpr std::string_view tail = "unlockcontroller";
  // Also keeps the subtraction below from wrapping around on short names. A name that is nothing
  // but the tail does not count.
  if (type.size() <= tail.size()) return false;
  // "PubUnlockController" has 19 letters and the tail 16, so the comparison starts at index 3.
  const std::size_t from = type.size() - tail.size();
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char ch = type[from + i];
    // Only the type's letter is lowered, so the tail itself must stay in lower case.
    if ((ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch) != tail[i]) return false;
  }
  return true;
}

// The roles an object's components play, read with one look at each component's type name (the
// autoplayer looks at every object of the scene every frame).
struct ObjectRoles {
  const tl::Component* guard = nullptr;
  const tl::Component* baseWin = nullptr;
  const tl::Component* barracksWin = nullptr;
  const tl::Component* base = nullptr;
  const tl::Component* payPoint = nullptr;
  const tl::Component* flag = nullptr;
  const tl::Component* barracks = nullptr;
  bool payZone = false;
  player::EnemyHealth* enemyHealth = nullptr;
  facilities::BaseUnlockController* headquarters = nullptr;
  facilities::WeaponHouseUnlockController* weaponHouse = nullptr;
  TriggerDollarHandler* cache = nullptr;
  facilities::PubUnlockController* pub = nullptr;
  army::UnitsCountupgradeSystem* countPad = nullptr;
  army::PopUpRanksManager* popUp = nullptr;
  effects::GatesRotator* gate = nullptr;
  UIManager* ui = nullptr;
  StartMenu* startMenu = nullptr;
  territory::NewTownPopUP* townPopUp = nullptr;
  attacks::TutorialRocketLauncher* rocketTutorial = nullptr;
};

// The component as T when the slot is still empty; the name has already told its type.
template <class T>
void takeAs(T*& slot, tl::Component* c) {
  // A component whose name matches but whose class is not T leaves the slot empty, so callers need
  // only a null check.
  if (!slot) slot = dynamic_cast<T*>(c);
}

// What a component type is to the autoplayer, from its type name.
enum class Role : unsigned char {
  none, guard, baseWin, barracksWin, base, payPoint, flag, barracks, enemyHealth, headquarters,
  weaponHouse, cache, pub, countPad, popUp, gate, ui, startMenu, townPopUp, rocketTutorial
};

struct TypeRole {
  Role role = Role::none;
  bool payZone = false;
};

TypeRole typeRoleOf(std::string_view type) {
  static constexpr std::pair<std::string_view, Role> kNames[] = {
      {Roles::guard, Role::guard},
      {Roles::baseWin, Role::baseWin},
      {Roles::barracksWin, Role::barracksWin},
      {Roles::base, Role::base},
      {Roles::payPoint, Role::payPoint},
      {Roles::flag, Role::flag},
      {Roles::barracks, Role::barracks},
      {"EnemyHealth", Role::enemyHealth},
      {"BaseUnlockController", Role::headquarters},
      {"WeaponHouseUnlockController", Role::weaponHouse},
      {"TriggerDollarHandler", Role::cache},
      {"PubUnlockController", Role::pub},
      {"UnitsCountupgradeSystem", Role::countPad},
      {"PopUpRanksManager", Role::popUp},
      {"GatesRotator", Role::gate},
      {"UIManager", Role::ui},
      {"StartMenu", Role::startMenu},
      {"NewTownPopUP", Role::townPopUp},
      {"TutorialRocketLauncher", Role::rocketTutorial},
  };
  TypeRole r;
  for (const auto& [name, role] : kNames)
    if (type == name) {
      r.role = role;
      break;
    }
  r.payZone = isPayZoneType(type);
  return r;
}

// The role of a component's class, worked out once per class (and again after a registration,
// which may have given the class another name).
TypeRole typeRoleOf(const tl::Component& c) {
  struct Known {
    uint64_t generation;
    TypeRole role;
  };
  static std::unordered_map<const std::type_info*, Known> known;
  const uint64_t generation = tl::data::registry().generation();
  auto [it, added] = known.try_emplace(&typeid(c));
  if (added || it->second.generation != generation) it->second = Known{generation, typeRoleOf(c.typeName())};
  return it->second.role;
}

ObjectRoles rolesOf(const tl::GameObject& o) {
  ObjectRoles r;
  const auto take = [](const tl::Component*& slot, const tl::Component* c) {
    if (!slot) slot = c;
  };
  for (const auto& c : o.components()) {
    const TypeRole type = typeRoleOf(*c);
    switch (type.role) {
      case Role::none: break;
      case Role::guard: take(r.guard, c.get()); break;
      case Role::baseWin: take(r.baseWin, c.get()); break;
      case Role::barracksWin: take(r.barracksWin, c.get()); break;
      case Role::base: take(r.base, c.get()); break;
      case Role::payPoint: take(r.payPoint, c.get()); break;
      case Role::flag: take(r.flag, c.get()); break;
      case Role::barracks: take(r.barracks, c.get()); break;
      case Role::enemyHealth: takeAs(r.enemyHealth, c.get()); break;
      case Role::headquarters: takeAs(r.headquarters, c.get()); break;
      case Role::weaponHouse: takeAs(r.weaponHouse, c.get()); break;
      case Role::cache: takeAs(r.cache, c.get()); break;
      case Role::pub: takeAs(r.pub, c.get()); break;
      case Role::countPad: takeAs(r.countPad, c.get()); break;
      case Role::popUp: takeAs(r.popUp, c.get()); break;
      case Role::gate: takeAs(r.gate, c.get()); break;
      case Role::ui: takeAs(r.ui, c.get()); break;
      case Role::startMenu: takeAs(r.startMenu, c.get()); break;
      case Role::townPopUp: takeAs(r.townPopUp, c.get()); break;
      case Role::rocketTutorial: takeAs(r.rocketTutorial, c.get()); break;
    }
    if (type.payZone) r.payZone = true;
  }
  return r;
}

// A field of a component as its type writes it for level data, or null when the type does not
// register it.
tl::data::Json fieldOf(const tl::Component& c, const std::string& field) {
  // An unregistered type, an unknown field or a field without a writer all end in a null value,
  // which the callers treat as "not conquered" and "None".
  const tl::data::TypeInfo* info = tl::data::registry().findOf(c);
  const tl::data::FieldInfo* f = info ? info->field(field) : nullptr;
  if (!f || !f->write || !info->self) return nullptr;
  tl::data::SaveContext ctx;
  ctx.idOf = [](const tl::GameObject*) { return std::string(); };
  return f->write(info->self(const_cast<tl::Component&>(c)), ctx);
}

// Accepts the owner as text or as an enum number: 1 gives "Player", 2 gives "Enemy". Anything
// else, null included, gives "None", which the plans count as a barracks still to take.
std::string ownerName(const tl::data::Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_integer()) {
    switch (j.get<int>()) {
      case 1: return "Player";
      case 2: return "Enemy";
      default: return "None";
    }
  }
  return "None";
}

// What is left to pay for a zone, and from which balance.
PayZoneSight zoneSight(tl::GameObject& o, const facilities::PayZone& zone) {
  PayZoneSight sight;
  sight.object = &o;
  sight.position = o.position();
  sight.price = zone.RequiredMoneyForUpgrade();
  sight.wallet = zone.walletBalance();
  sight.paying = zone.IsUpgrading();
  return sight;
}

// The centre of the first button under `panel` bound to `operation`, once a tap there reaches it.
std::optional<tl::Vec2> reachableButton(const tl::Scene& scene, const tl::GameObject& panel, const std::string& operation) {
  for (tl::Button* button : panel.getComponentsInChildren<tl::Button>())
    for (const tl::OperationBinding& b : button->onClick.bindings)
      if (b.operation == operation)
        if (auto* rect = button->gameObject().getComponent<tl::Rect>()) {
          const tl::Vec3 p = rect->screenPosition();
          const tl::Vec2 centre(p.x, p.y);
          if (tl::buttonAt(scene, centre) == button) return centre;
        }
  return std::nullopt;
}

// The level-complete screen's button that loads the next level, once a tap on its centre reaches
// it (the screen grows in after it shows).
std::optional<tl::Vec2> nextLevelButton(const tl::Scene& scene, const UIManager* ui) {
  const tl::GameObject* screen = ui ? ui->levelCompleteScreen.tryGet() : nullptr;
  if (!screen || !screen->activeInHierarchy()) return std::nullopt;
  return reachableButton(scene, *screen, "LoadNextLevel");
}

}  // namespace

const char* levelKindName(LevelKind kind) {
  switch (kind) {
    case LevelKind::Targets: return "targets";
    case LevelKind::Base: return "base";
    case LevelKind::Barracks: return "barracks";
  }
  return "?";
}

Sight look(const tl::Scene& scene) {
  Sight s;
  s.inGame = UIManager::currentState == UIManager::GameState::Game;
  if (tl::GameObject* leader = scene.findWithTag("PlayerLeader")) {
    s.hasLeader = true;
    s.leader = leader->position();
    if (auto* health = leader->getComponent<player::PlayerHealth>()) s.leaderDown = health->IsKilled();
    if (auto* movement = leader->getComponent<player::CharacterMovement>()) s.sightRange = movement->sightRange;
  }
  bool baseWin = false, barracksWin = false;
  const UIManager* ui = nullptr;
  scene.visit([&](tl::GameObject& o) {
    const ObjectRoles roles = rolesOf(o);
    if (auto* health = roles.enemyHealth; health && !health->IsKilled() && o.compareTag("Enemy")) {
      s.enemies.push_back({&o, o.position()});
      if (roles.guard) s.guards.push_back({&o, o.position()});
    }
    if (roles.baseWin) baseWin = true;
    if (roles.barracksWin) barracksWin = true;
    if (const tl::Component* base = roles.base) {
      ++s.bases;
      if (fieldOf(*base, Roles::baseConquered) == true) ++s.conqueredBases;
    }
    if (roles.payPoint)
      s.payPoints.push_back({{&o, o.position()}, static_cast<int>(o.children().size())});
    if (roles.flag && !s.flag) s.flag = Place{&o, o.position()};
    if (const tl::Component* b = roles.barracks) {
      Barracks entry;
      entry.object = &o;
      entry.position = o.position();
      entry.owner = ownerName(fieldOf(*b, Roles::barracksOwner));
      entry.circle = o.children().empty() ? o.position() : o.children().front()->position();
      s.barracks.push_back(entry);
    }
    if (auto* hq = roles.headquarters; hq && hq->enabled() && !hq->IsBoughtHouse()) s.headquarters = zoneSight(o, *hq);
    if (auto* house = roles.weaponHouse; house && house->enabled() && !house->IsBoughtHouse() && !house->IsLockedUpgrading())
      s.weaponHouse = zoneSight(o, *house);
    if (roles.cache) s.caches.push_back({&o, o.position()});
    if (auto* pub = roles.pub) {
      PubZone z;
      z.object = &o;
      z.position = o.position();
      z.bought = pub->IsBoughtHouse();
      z.locked = pub->IsLockedUpgrading();
      z.paying = pub->IsPaying();
      z.remaining = pub->RequiredMoneyForUpgrade();
      s.pubZones.push_back(z);
    }
    if (auto* pad = roles.countPad; pad && !s.countPad) {
      CountPad c;
      c.object = &o;
      c.position = o.position();
      c.maxed = army::UnitsCountupgradeSystem::isForCurrentLvlMaxed;
      c.paying = pad->IsUpgrading();
      if (tl::GameObject* root = o.root())
        if (auto* army = root->getComponent<army::UnitSpawnController>()) {
          c.remaining = army->RequiredMoneyForUnitCountUpgrade();
          c.rank = army->UpgradeCountTime();
          c.cap = 2 * army->currentLevel();
          // Past the end of the price table (rank 16, "MAX") the pad has nothing left to sell.
          // A visit is still worth it where the pad's run is what tells the level its count
          // upgrades are over (the rank cap reached, or a squad on every position), which opens
          // the flag yard's gate; otherwise it is used up.
          const bool priced = army->AmountOfDollarsPerOneUnit() > 0;
          const auto& positions = army->SquadPoses();  // listed at the spawner's start
          const bool positionsLeft = positions.empty() || army->CountOfUnits() < static_cast<int>(positions.size());
          if (!priced && c.rank < c.cap && positionsLeft) c.maxed = true;
        }
      s.countPad = c;
    }
    if (auto* popUp = roles.popUp; popUp && popUp->IsPressed())
      if (tl::GameObject* panel = popUp->popUpUIImage.tryGet())
        if (auto* button = panel->getComponentInChildren<tl::Button>())
          if (auto* rect = button->gameObject().getComponent<tl::Rect>()) {
            const tl::Vec3 p = rect->screenPosition();
            s.popUpButton = tl::Vec2(p.x, p.y);
          }
    if (auto* gate = roles.gate; gate && !gate->IsOpened()) ++s.closedGates;
    if (auto* menu = roles.startMenu; menu && menu->isShowing()) {
      s.startMenu = true;
      if (auto* rect = menu->_view->getComponent<tl::Rect>()) {
        const tl::Vec3 p = rect->screenPosition();
        s.screenCentre = tl::Vec2(p.x, p.y);
      }
    }
    if (auto* popUp = roles.townPopUp; popUp && popUp->isOpen() && !s.townPopUpButton)
      if (tl::GameObject* panel = popUp->background.tryGet())
        s.townPopUpButton = reachableButton(scene, *panel, "ClosePopUp");
    if (roles.payZone) s.payZones.push_back({&o, o.position()});
    if (auto* tutorial = roles.rocketTutorial; tutorial && !tutorial->isDone())
      if (const tl::GameObject* wall = tutorial->wall.tryGet(); wall && wall->activeInHierarchy()) s.yardWalled = true;
    if (!ui) ui = roles.ui;
    lookAtFeatures(scene, o, s.features);
  });
  s.nextLevelButton = nextLevelButton(scene, ui);
  s.money = MoneyManager::CountOfMoney();
  s.gunMoney = GunMoneySystem::CountOfGunMoney();
  s.kind = barracksWin ? LevelKind::Barracks : baseWin ? LevelKind::Base : LevelKind::Targets;
  return s;
}

}  // namespace game::autoplay
