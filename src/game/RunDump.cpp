/*
 * Takes a snapshot of a run as one JSON value and, as a separate step, writes it to disk.
 * buildRunDump starts with the run's summary, the saved prefs and the journal of reported events,
 * then calls one builder per topic. Each builder in this file walks the engine's active scene and
 * returns its own value, sharing no state with the others. With no scene loaded they still return
 * a value, so the top-level keys don't depend on a scene. writeRunDump knows nothing of the engine
 * and takes any finished JSON.
 */
#include "game/RunDump.h"

#include <cmath>
#include <fstream>
#include <string>

#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySquadController.h"
#include "game/ArmyDump.h"
#include "game/FightDump.h"
#include "game/UiDump.h"
#include "platform/core/Error.h"
#include "territory/BanditSpawnController.h"
#include "territory/CaptureTriggerHandler.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Body.h"
#include "platform/prefs/PrefsStore.h"
#include "framework/ShotTracer.h"
#include "platform/render/Effects.h"
#include "player/FighterHealth.h"
#include "player/FreePointChecker.h"
#include "player/LeaderBanditController.h"
#include "player/PlayerManager.h"
#include "player/PlayerMoveLerping.h"
#include "platform/scene/Engine.h"
#include "services/OutsideServices.h"

namespace game {
namespace {

// Ints stay JSON integers; other types go through text and back to a double. std::stod throws when
// the text does not begin with a number. prefsJson keeps non-finite floats away from here.
nlohmann::ordered_json prefValueJson(const tl::PrefValue& v) {
  if (v.type == tl::PrefType::Int) return v.i;
  // Through the shortest text of the float, so 0.3f reads 0.3 rather than 0.30000001192092896.
  return std::stod(tl::prefValueText(v));
}

nlohmann::ordered_json prefsJson(const tl::PrefsStore& prefs) {
  // Made an object up front, so a store without entries gives {} rather than null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& e : prefs.entries()) {
    // JSON has no NaN or infinity, and nlohmann prints such numbers as null. The float's text is
    // stored instead, so the dump still shows which one it was.
    if (e.value.type == tl::PrefType::Float && !std::isfinite(e.value.f)) {
      out[e.key] = {{"type", "float"}, {"value", tl::prefValueText(e.value)}};
      continue;
    }
    out[e.key] = {{"type", tl::prefTypeName(e.value.type)}, {"value", prefValueJson(e.value)}};
  }
  return out;
}

nlohmann::ordered_json sceneJson(const tl::Engine& engine) {
  // These defaults are what a run without a scene reports: a null name, index -1 and an empty
  // object list.
  nlohmann::ordered_json scene = {{"name", nullptr}, {"buildIndex", -1}, {"objects", nlohmann::ordered_json::array()}};
  if (!engine.hasScene()) return scene;
  const tl::Scene& s = engine.scene();
  scene["name"] = s.name();
  scene["buildIndex"] = s.buildIndex();
  // Holds only while no new key is added to scene: ordered_json keeps its members in a vector,
  // which may move them when it grows. The two assignments above overwrite existing keys.
  auto& objects = scene["objects"];
  s.visit(
      [&](tl::GameObject& o) {
        tl::Vec3 p = o.position();
        objects.push_back({{"path", o.path()},
                           {"activeSelf", o.activeSelf()},
                           {"activeInHierarchy", o.activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}}});
      },
      /*includeInactive=*/true);
  return scene;
}

// Three plain numbers in braces become an array, [x, y, z]; nlohmann makes an object only when
// every element is a pair that starts with a string.
nlohmann::json vec(const tl::Vec3& v) { return {v.x, v.y, v.z}; }

// The muzzle flashes a member has played and the tracers it has drawn.
int flashesOf(const player::GangMember& member) {
  const tl::ParticleEffect* flash = member.particleFireGun.tryGet();
  // Zero can mean an effect that has not played or no effect at all.
  return flash ? flash->playCount() : 0;
}
int tracersOf(const tl::GameObject& fighter) {
  // The count is kept on a child object found by name, not on the fighter itself; a missing child
  // or component counts as 0 shots.
  const tl::GameObject* tracer = fighter.findChild(ShotTracer::kObjectName);
  const ShotTracer* t = tracer ? tracer->getComponent<ShotTracer>() : nullptr;
  return t ? t->shots() : 0;
}

// One gang member: where it stands against its formation point, its health and its fight.
nlohmann::json memberJson(const tl::GameObject& bandit, const player::GangMember& member, bool head) {
  const tl::Vec3 point = member.formationPoint();
  const tl::Vec3 at = bandit.position();
  const player::FighterHealth health = player::FighterHealth::of(bandit);
  const tl::GameObject* target = member.currentEnemy();
  // The distance is measured on the ground plane, with height dropped: a member at (3, 2, 4) whose
  // point is (0, 0, 0) is 5 away. A member with no enemy has a null target, so the key is present
  // either way.
  return {{"path", bandit.path()},
          {"head", head},
          {"position", vec(at)},
          {"formationPoint", vec(point)},
          {"distanceToPoint", glm::length(tl::Vec3(at.x - point.x, 0, at.z - point.z))},
          {"healthPoints", health.healthPoints()},
          {"killed", health.killed()},
          {"target", target ? nlohmann::json(target->path()) : nlohmann::json(nullptr)},
          {"shots", member.shotsFired()},
          {"flashes", flashesOf(member)},
          {"tracers", tracersOf(bandit)}};
}

// Every gang of the scene: its moving point, formation points and members.
nlohmann::json gangsJson(const tl::Engine& engine) {
  nlohmann::json gangs = nlohmann::json::array();
  if (!engine.hasScene()) return gangs;
  for (player::PlayerManager* gang : engine.scene().findObjectsOfType<player::PlayerManager>()) {
    nlohmann::json g = {{"path", gang->gameObject().path()}};
    // The movingPoint key is left out when the reference does not resolve; a point without a Body
    // is listed with speed 0.
    if (tl::GameObject* moving = gang->destinationMovingPoint.tryGet()) {
      const tl::Body* body = moving->getComponent<tl::Body>();
      g["movingPoint"] = {{"position", vec(moving->position())}, {"speed", body ? body->speed() : 0.0f}};
    }
    nlohmann::json points = nlohmann::json::array();
    for (const auto& checker : gang->pointCheckers()) {
      // A checker that no longer resolves still gets an entry, not busy and with no bandit, so
      // positions in this array match those in pointCheckers().
      const player::FreePointChecker* c = checker.tryGet();
      const tl::GameObject* holder = c ? c->BanditOnThisPoint() : nullptr;
      points.push_back({{"busy", c && c->IsBusyPoint()}, {"bandit", holder ? nlohmann::json(holder->path()) : nlohmann::json(nullptr)}});
    }
    g["points"] = points;
    g["isChasingEnemy"] = gang->IsChasingEnemy();
    nlohmann::json members = nlohmann::json::array();
    for (tl::GameObject* child : gang->gameObject().children()) {
      // Only enabled controllers count. The leader's is tested first, so a child with both enabled
      // is listed once, as head; one whose leader controller is disabled can still be listed as a
      // follower. Children with neither are skipped.
      if (auto* lead = child->getComponent<player::LeaderBanditController>(); lead && lead->enabled())
        members.push_back(memberJson(*child, *lead, true));
      else if (auto* follower = child->getComponent<player::PlayerMoveLerping>(); follower && follower->enabled())
        members.push_back(memberJson(*child, *follower, false));
    }
    g["members"] = members;
    gangs.push_back(g);
  }
  return gangs;
}

// Every enemy squad of the scene: its goal, its chase flags, its respawns and its members.
nlohmann::json squadsJson(const tl::Engine& engine) {
  nlohmann::json squads = nlohmann::json::array();
  if (!engine.hasScene()) return squads;
  for (enemies::EnemySquadController* squad : engine.scene().findObjectsOfType<enemies::EnemySquadController>()) {
    nlohmann::json q = {{"path", squad->gameObject().path()},
                        {"walkPoint", vec(squad->WalkPoint())},
                        {"isWalkPointSet", squad->IsWalkPointSet()},
                        {"isChasingPlayer", squad->IsChasingPlayer()},
                        {"isChasingPlayerOnBase", squad->IsChasingPlayerOnBase()}};
    nlohmann::json members = nlohmann::json::array();
    // Without a manager the squad keeps an empty member list and has no respawns or respawnClock
    // keys.
    if (const auto* roster = squad->getComponent<enemies::EnemyManager>()) {
      q["respawns"] = roster->respawns();
      q["respawnClock"] = roster->respawnClock();
      for (enemies::EnemyAI* m : roster->members()) {
        const tl::GameObject& bandit = m->gameObject();
        const tl::NavAgent* agent = bandit.getComponent<tl::NavAgent>();
        const player::FighterHealth health = player::FighterHealth::of(bandit);
        // An enemy on the base takes precedence over the ordinary current enemy when both are set.
        const tl::GameObject* target = m->currentEnemyOnBase() ? m->currentEnemyOnBase() : m->currentEnemy();
        members.push_back({{"path", bandit.path()},
                           {"position", vec(bandit.position())},
                           {"patrolPoint", vec(m->patrolPoint())},
                           {"destination", agent ? vec(agent->destination()) : nlohmann::json(nullptr)},
                           {"speed", agent ? agent->currentSpeed() : 0.0f},
                           {"healthPoints", health.healthPoints()},
                           {"killed", health.killed()},
                           {"target", target ? nlohmann::json(target->path()) : nlohmann::json(nullptr)},
                           {"shots", m->shotsFired()},
                           {"flashes", flashesOf(*m)},
                           {"tracers", tracersOf(bandit)}});
      }
    }
    q["members"] = members;
    squads.push_back(q);
  }
  return squads;
}

// Every barracks of the scene: its owner, the bandits standing there and the members registered
// in its circle.
nlohmann::json barracksJson(const tl::Engine& engine) {
  nlohmann::json all = nlohmann::json::array();
  if (!engine.hasScene()) return all;
  using Owner = territory::BanditSpawnController::BarracksOwner;
  for (territory::BanditSpawnController* b : engine.scene().findObjectsOfType<territory::BanditSpawnController>()) {
    const Owner owner = b->CurrentBarracksOwner();
    nlohmann::json standing = nlohmann::json::array();
    // References that no longer resolve are dropped, so this list can be shorter than
    // BanditsOnBase().
    for (const auto& bandit : b->BanditsOnBase())
      if (const tl::GameObject* o = bandit.tryGet()) standing.push_back(o->path());
    nlohmann::json x = {{"path", b->gameObject().path()},
                        {"owner", owner == Owner::Player ? "Player" : owner == Owner::Enemy ? "Enemy" : "None"},
                        {"banditsOnBase", standing},
                        {"banditsMade", b->banditsMade()}};
    // The two counts appear only when there is a circle. Defenders are the player's colliders and
    // challengers the enemies', whoever owns the barracks.
    if (const territory::CaptureTriggerHandler* circle = b->captureTriggerHandler()) {
      x["defenders"] = circle->PlayersColliders().size();
      x["challengers"] = circle->EnemiesColliders().size();
    }
    all.push_back(x);
  }
  return all;
}

}  // namespace

nlohmann::ordered_json buildRunDump(const tl::Engine& engine, const RunSummary& summary, const tl::PrefsStore& prefs) {
  // Ordered throughout: keys stay in the order written (event parameters in the order reported).
  nlohmann::ordered_json dump;
  // Copied from the caller's summary, while the scene section further down reads its name and
  // index from the engine.
  dump["summary"] = {{"frames", summary.frames},
                     {"gameTime", summary.gameTime},
                     {"buildIndex", summary.buildIndex},
                     {"sceneName", summary.sceneName},
                     {"gameState", summary.gameState}};
  dump["prefs"] = prefsJson(prefs);
  // Every event reported to the outside services during the run, in order.
  dump["analytics"] = nlohmann::ordered_json::array();
  // Appending to the array made above means a run without events gives [] rather than null.
  for (const auto& event : services::journal().events()) dump["analytics"].push_back(event);
  dump["scene"] = sceneJson(engine);
  // The gangs, squads and barracks builders return plain nlohmann::json, which sorts object keys,
  // so the keys inside these sections come out alphabetically.
  dump["gangs"] = gangsJson(engine);
  dump["squads"] = squadsJson(engine);
  dump["barracks"] = barracksJson(engine);
  dump["army"] = armyJson(engine);
  dump["fight"] = fightJson(engine);
  dump["ui"] = uiJson(engine);
  return dump;
}

void writeRunDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump) {
  // Binary mode keeps line ends as a bare \n on every platform. The stream creates no directories,
  // so a missing parent folder ends in the throw below.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw tl::EngineError("dump " + file.string() + ": cannot be written");
  // Indented by two spaces. A string that is not valid UTF-8 makes dump() throw nlohmann's
  // type_error, not EngineError.
  out << dump.dump(2) << '\n';
  // Closing flushes what is still buffered, so a full disk may show up only here; the check has to
  // come after it.
  out.close();
  if (!out) throw tl::EngineError("dump " + file.string() + ": writing failed");
}

}  // namespace game
