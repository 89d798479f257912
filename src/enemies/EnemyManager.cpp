/*
 * Keeps a squad's roster, gives new bandits free formation points and replaces a squad that is
 * wiped out. The start gathers the points and the members already below the squad root; until it
 * has run, every new bandit is refused. Each frame of play drops members that no longer exist.
 * Once none is left a clock runs, and the respawn it triggers sends its new bandit through the
 * ordinary joining path.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>

#include "enemies/EnemyAI.h"
#include "enemies/EnemySquadController.h"
#include "enemies/IndependentEnemyAI.h"
#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/BusyBanditChecker.h"
#include "player/FreePointChecker.h"

namespace enemies {

void EnemyManager::onStart() {
  pointToMove_ = gameObject().child(0);
  if (tl::GameObject* formation = pointToMove_.tryGet()) {
    // Both lists get one entry per child, so an index means the same point in each; a point
    // without a checker stays in the list but is never handed out.
    for (tl::GameObject* point : formation->children()) {
      pointsForSpawnedBandits.emplace_back(point);
      _pointCheckers.emplace_back(point->getComponent<player::FreePointChecker>());
    }
  } else {
    tl::log::error("EnemyManager on " + gameObject().path() + " has no formation object (its first child)");
  }
  for (EnemyAI* member : gameObject().getComponentsInChildren<EnemyAI>()) enemies.emplace_back(member);
  currentNumberOfBandits_ = static_cast<int>(enemies.size());
  _enemySquadController = getComponent<EnemySquadController>();
}

std::vector<EnemyAI*> EnemyManager::members() const {
  std::vector<EnemyAI*> out;
  for (const auto& e : enemies)
    if (auto* m = e.tryGet()) out.push_back(m);
  return out;
}

bool EnemyManager::CheckFreePointForNewBandit() const {
  for (const auto& checker : _pointCheckers) {
    const player::FreePointChecker* c = checker.tryGet();
    if (c && !c->IsBusyPoint()) return false;
  }
  return true;
}

void EnemyManager::AddNewEnemyBandit(tl::GameObject& bandit) {
  if (CheckFreePointForNewBandit()) return;
  // The full-squad test above uses the same condition, so this search is sure to stop inside the
  // list: with points 0 and 1 busy and 2 free, it ends at 2.
  size_t index = 0;
  while (index < _pointCheckers.size() && (!_pointCheckers[index] || _pointCheckers[index]->IsBusyPoint())) ++index;
  tl::GameObject* point = pointsForSpawnedBandits[index].tryGet();
  tl::GameObject* point0 = pointsForSpawnedBandits.front().tryGet();
  auto* member = bandit.getComponent<EnemyAI>();
  if (!member) {
    tl::log::warning("Bandit " + bandit.path() + " has no EnemyAI and cannot join the squad " + gameObject().path());
    return;
  }
  if (!point || !point0) return;

  bandit.setParent(&gameObject());
  bandit.setTag("Enemy");
  bandit.setLayer(std::max(0, engine().layers().index("EnemyLayer")));
  if (std::none_of(enemies.begin(), enemies.end(), [member](const auto& e) { return e == member; }))
    enemies.emplace_back(member);
  currentNumberOfBandits_ = static_cast<int>(enemies.size());
  _pointCheckers[index]->take(bandit);
  // A point at x 3 with point 0 at x 1 gives an offset of 2 along x, which the member adds to the
  // squad's goal; the difference holds wherever the formation has been moved.
  member->setOffset(point->position() - point0->position());  // fixed from now on
  // Joining ends the barracks defence for good (the member's start does it too, when it starts
  // after this).
  if (auto* defender = bandit.getComponent<IndependentEnemyAI>()) defender->setEnabled(false);
  // Enabled last, since the member's start already works out its destination from its parent's
  // squad and its offset.
  member->setEnabled(true);
}

void EnemyManager::onFrame() {
  if (game::currentGameState != game::GameState::Game) return;
  std::erase_if(enemies, [](const auto& e) { return !e; });
  if (!enemies.empty() || isAddedBandit) return;
  time += engine().time().deltaTime();
  if (time >= respawnTime) respawn();
}

void EnemyManager::respawn() {
  if (!enemyGameObjectBandit) {
    // The clock is not reset on this path, so the respawn is tried again every frame of play; the
    // flag keeps the error to one line.
    if (!warnedNoTemplate_)
      tl::log::error("EnemyManager on " + gameObject().path() + " has no enemyGameObjectBandit to respawn the squad from");
    warnedNoTemplate_ = true;
    return;
  }
  EnemySquadController* squad = _enemySquadController.tryGet();
  if (squad)
    for (player::BusyBanditChecker* marker : squad->BusyBanditCheckers()) marker->setIsFighting(false);
  isAddedBandit = true;
  if (squad) {
    squad->setIsChasingPlayer(false);
    squad->setIsChasingPlayerOnBase(false);
  }
  tl::Vec3 at = gameObject().position();
  if (tl::GameObject* spawn = destinationPoint.tryGet()) {
    spawn->setLocalPosition(tl::Vec3(0, spawn->localPosition().y, 0));
    at = spawn->position();
  }
  tl::GameObject& bandit = enemyGameObjectBandit.instantiate(scene(), at);
  AddNewEnemyBandit(bandit);
  time = 0;
  isAddedBandit = false;
  ++respawns_;
  tl::log::info("Enemy squad " + gameObject().path() + " respawned a bandit");
}

}  // namespace enemies
