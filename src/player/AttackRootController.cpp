/*
 * Resolves each base to its defenders' group once, at start, then picks the first group with
 * children on every frame. HasBaseToAttack scans the same list, and the attack zone uses its
 * answer to decide when an attack is over.
 */
#include "player/AttackRootController.h"

#include "platform/core/Log.h"

namespace player {

void AttackRootController::onStart() {
  enemyParents.clear();
  if (enemyBases.empty()) tl::log::warning(gameObject().path() + ": AttackRootController has no enemyBases; the army has nothing to attack");
  for (size_t i = 0; i < enemyBases.size(); ++i) {
    game::EnemyBase* base = enemyBases[i].tryGet();
    tl::GameObject* group = base ? base->EnemyParent() : nullptr;
    if (!group)
      tl::log::warning(gameObject().path() + ": AttackRootController: enemyBases[" + std::to_string(i) + "] " +
                       (base ? "has no defenders' group" : "is empty"));
    // A missing group is stored as null, not skipped, so indices here match those of enemyBases.
    enemyParents.emplace_back(group);
  }
  chooseBase();
}

void AttackRootController::onFrame() { chooseBase(); }

bool AttackRootController::HasBaseToAttack() const {
  for (const auto& g : enemyParents)
    if (const tl::GameObject* group = g.tryGet(); group && group->childCount() > 0) return true;
  return false;
}

void AttackRootController::chooseBase() {
  for (size_t i = 0; i < enemyParents.size(); ++i) {
    tl::GameObject* group = enemyParents[i].tryGet();
    if (!group || group->childCount() == 0) continue;
    currentBaseToAttack = group;
    currentIndex_ = static_cast<int>(i);
    // With three bases this happens at i = 2, when the first two groups are empty or missing.
    if (i + 1 == enemyParents.size()) isLastEnemyBase = true;
    return;
  }
}

}  // namespace player
