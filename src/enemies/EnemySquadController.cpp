/*
 * Chooses where an idle squad walks next and keeps the player side's markers for its members. The
 * start lists the gathering points once; the frame update then counts play time while neither
 * chase flag is set, and moves the goal and the formation together. Members read the goal through
 * WalkPoint and clear its set flag on arrival.
 */
#include "enemies/EnemySquadController.h"

#include "framework/SharedFacts.h"
#include "platform/scene/Engine.h"
#include "player/BarracksBandits.h"
#include "player/BusyBanditChecker.h"

namespace enemies {

void EnemySquadController::onStart() {
  GetAllPlayers();
  enemySquadPosesTransform_ = gameObject().child(0);
  barracks.clear();
  barracksPoints_.clear();
  if (tl::GameObject* parent = buildingsParent.tryGet())
    for (tl::GameObject* b : parent->children()) {
      if (!b->activeSelf()) continue;
      barracks.emplace_back(b);
      tl::Ref<tl::GameObject> point;
      for (tl::GameObject* c : b->children())
        if (c->compareTag(kAwaitPointTag)) point = c;  // the last one
      barracksPoints_.push_back(point);
    }
}

const std::vector<player::BusyBanditChecker*>& EnemySquadController::GetAllPlayers() {
  // Two lists are filled together: the handles notice a marker that goes away, while the plain
  // pointers returned by reference are only as good as the last refresh.
  markers_.clear();
  busyBanditCheckers.clear();
  if (tl::GameObject* parent = playersParent.tryGet())
    for (player::BusyBanditChecker* marker : parent->getComponentsInChildren<player::BusyBanditChecker>()) {
      markers_.emplace_back(marker);
      busyBanditCheckers.push_back(marker);
    }
  return busyBanditCheckers;
}

std::vector<player::BusyBanditChecker*> EnemySquadController::BusyBanditCheckers() const {
  std::vector<player::BusyBanditChecker*> out;
  for (const auto& m : markers_)
    if (auto* marker = m.tryGet()) out.push_back(marker);
  return out;
}

player::BarracksBandits* EnemySquadController::foughtBarracks() const {
  tl::Component* c = foughtBarracks_.tryGet();
  return c ? dynamic_cast<player::BarracksBandits*>(c) : nullptr;
}

void EnemySquadController::onFrame() {
  if (game::currentGameState != game::GameState::Game) return;
  if (_isChasingPlayer || isChasingPlayerOnBase) return;  // the walking timer pauses during chases
  time += engine().time().deltaTime();
  // The wait starts at 0, so the first goal is due on the first frame that adds time; after a pick
  // it becomes timeBetweenWalking, 5 seconds unless the level sets another.
  if (time > currentTimeBetweenWalking_) chooseGoal();
}

void EnemySquadController::chooseGoal() {
  if (barracksPoints_.empty()) return;
  const tl::GameObject* point =
      barracksPoints_[static_cast<size_t>(engine().random().range(0, static_cast<int>(barracksPoints_.size())))].tryGet();
  if (!point) return;  // a barracks without a gathering point: another pick next frame
  currentTimeBetweenWalking_ = timeBetweenWalking;
  const tl::Vec3 at = point->position();
  // The squad root's height is kept: a point at (12, 3, 40) with the root at height 1 gives (12,
  // 1, 40).
  walkPoint = tl::Vec3(at.x, gameObject().position().y, at.z);
  isWalkPointSet = true;
  time = 0;
  if (tl::GameObject* formation = enemySquadPosesTransform_.tryGet()) formation->setPosition(walkPoint);
}

}  // namespace enemies
