/*
 * Builds a JSON snapshot of the attack from the live scene: whether it has started, how far each
 * attack root has come through its enemy bases, and how each player unit stands and fights.
 * Objects that are gone or unset are written as null or neutral values, so the dump can be taken
 * at any stage of a level.
 */
#include "game/ArmyDump.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/ArmyAttackController.h"
#include "player/AttackRootController.h"
#include "player/PlayerAIController.h"
#include "player/PlayerHealth.h"
#include "territory/ConquerBaseContoller.h"

namespace game {

namespace {
nlohmann::json vec3(const tl::Vec3& v) { return {v.x, v.y, v.z}; }
// Both branches are spelled as json because the conditional needs one common type.
nlohmann::json pathOf(const tl::GameObject* o) { return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr); }
}  // namespace

nlohmann::json armyJson(const tl::Engine& engine) {
  nlohmann::json army = {{"isAttackStarted", player::ArmyAttackController::IsAttackStarted()}};
  // Without a scene the result holds only isAttackStarted; roots and units are absent, not empty.
  if (!engine.hasScene()) return army;
  const tl::Scene& scene = engine.scene();
  // An explicit array makes a scene without roots give [] where a default json value would give
  // null.
  nlohmann::json roots = nlohmann::json::array();
  for (player::AttackRootController* root : scene.findObjectsOfType<player::AttackRootController>()) {
    nlohmann::json bases = nlohmann::json::array();
    for (const auto& ref : root->enemyBases) {
      const game::EnemyBase* base = ref.tryGet();
      const tl::GameObject* group = base ? base->EnemyParent() : nullptr;
      // A base that no longer resolves still gets an entry (null path, not conquered, 0
      // defenders), so positions here match those in enemyBases.
      bases.push_back({{"path", base ? nlohmann::json(base->gameObject().path()) : nlohmann::json(nullptr)},
                       {"isConquered", base && base->IsConquered()},
                       {"defenders", group ? group->childCount() : 0}});
    }
    roots.push_back({{"path", root->gameObject().path()},
                     {"currentBase", root->currentIndex()},
                     {"isLastEnemyBase", root->IsLastEnemyBase()},
                     {"bases", bases}});
  }
  army["roots"] = roots;
  nlohmann::json units = nlohmann::json::array();
  for (player::PlayerAIController* ai : scene.findObjectsOfType<player::PlayerAIController>()) {
    const tl::GameObject& unit = ai->gameObject();
    const player::PlayerHealth* health = unit.getComponent<player::PlayerHealth>();
    units.push_back({{"path", unit.path()},
                     {"vehicle", ai->IsVehicle()},
                     {"position", vec3(unit.position())},
                     {"standPosition", pathOf(ai->TargetToPoint())},
                     {"healthPoints", health ? health->HealthPoints() : 0},
                     {"killed", health && health->IsKilled()},
                     {"combat", ai->IsCombatState()},
                     {"target", pathOf(ai->target())},
                     {"shots", ai->shotsFired()},
                     {"hits", ai->hitsLanded()}});
  }
  army["units"] = units;
  return army;
}

}  // namespace game
