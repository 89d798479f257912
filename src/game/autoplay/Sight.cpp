#include "game/autoplay/Sight.h"

#include "platform/data/Registry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "player/CharacterMovement.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"
#include "ui/UIManager.h"

namespace game::autoplay {

namespace {

// The roles the autoplayer looks for, by the type names of their components in level data.
struct Roles {
  static constexpr const char* baseWin = "WinConditionController";
  static constexpr const char* barracksWin = "WinConditionsController";
  static constexpr const char* base = "ConquerBaseContoller";
  static constexpr const char* baseConquered = "isConquered";
  static constexpr const char* guard = "EnemyAIController";
  static constexpr const char* payPoint = "PaymentHouseHandler";
  static constexpr const char* flag = "FlagConquer";
  static constexpr const char* barracks = "BanditSpawnController";
  static constexpr const char* barracksOwner = "currentBarracksOwner";
};

// Pay zones: every member of the family of pay-to-unlock zones is named "...UnlockController"
// (some spell it "UnLock").
bool isPayZoneType(const std::string& type) {
  std::string lower;
  for (char ch : type) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  const std::string tail = "unlockcontroller";
  return lower.size() > tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
}

const tl::Component* componentNamed(const tl::GameObject& o, const std::string& type) {
  for (const auto& c : o.components())
    if (c->typeName() == type) return c.get();
  return nullptr;
}

// A field of a component as its type writes it for level data, or null when the type does not
// register it.
tl::data::Json fieldOf(const tl::Component& c, const std::string& field) {
  const tl::data::TypeInfo* info = tl::data::registry().findOf(c);
  const tl::data::FieldInfo* f = info ? info->field(field) : nullptr;
  if (!f || !f->write || !info->self) return nullptr;
  tl::data::SaveContext ctx;
  ctx.idOf = [](const tl::GameObject*) { return std::string(); };
  return f->write(info->self(const_cast<tl::Component&>(c)), ctx);
}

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
  scene.visit([&](tl::GameObject& o) {
    if (auto* health = o.getComponent<player::EnemyHealth>(); health && !health->IsKilled() && o.compareTag("Enemy")) {
      s.enemies.push_back({&o, o.position()});
      if (componentNamed(o, Roles::guard)) s.guards.push_back({&o, o.position()});
    }
    if (componentNamed(o, Roles::baseWin)) baseWin = true;
    if (componentNamed(o, Roles::barracksWin)) barracksWin = true;
    if (const tl::Component* base = componentNamed(o, Roles::base)) {
      ++s.bases;
      if (fieldOf(*base, Roles::baseConquered) == true) ++s.conqueredBases;
    }
    if (componentNamed(o, Roles::payPoint))
      s.payPoints.push_back({{&o, o.position()}, static_cast<int>(o.children().size())});
    if (componentNamed(o, Roles::flag) && !s.flag) s.flag = Place{&o, o.position()};
    if (const tl::Component* b = componentNamed(o, Roles::barracks)) {
      Barracks entry;
      entry.object = &o;
      entry.position = o.position();
      entry.owner = ownerName(fieldOf(*b, Roles::barracksOwner));
      entry.circle = o.children().empty() ? o.position() : o.children().front()->position();
      s.barracks.push_back(entry);
    }
    for (const auto& c : o.components())
      if (isPayZoneType(c->typeName())) {
        s.payZones.push_back({&o, o.position()});
        break;
      }
  });
  s.kind = barracksWin ? LevelKind::Barracks : baseWin ? LevelKind::Base : LevelKind::Targets;
  return s;
}

}  // namespace game::autoplay
