/*
 * Gathers the formation points, enemy markers and members at start, puts joining bandits onto
 * points, and makes a new head bandit when the gang has been without one for long enough. A head
 * bandit goes from onFrame through createLeader and TakeHeadBandit into join, the same path an
 * ordinary bandit enters by AddNewPlayerBandit. The lists of points and of their checkers run in
 * parallel, so one index names the same point in both.
 */
#include "player/PlayerManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/BarracksBandits.h"
#include "player/BusyBanditChecker.h"
#include "player/FreePointChecker.h"
#include "player/IndependentPlayerAI.h"
#include "player/LeaderBanditController.h"
#include "player/PlayerMoveLerping.h"

namespace player {

void PlayerManager::onStart() {
  GetAllPlayers();
  collectPoints();
  // Followers already under the gang root count as members from the start, but they are given no
  // formation point here.
  for (PlayerMoveLerping* follower : gameObject().getComponentsInChildren<PlayerMoveLerping>()) players.emplace_back(follower);
  currentNumberOfBandits_ = static_cast<int>(players.size());
  if (tl::GameObject* point = destinationMovingPoint.tryGet()) destPointRB = point->getComponent<tl::Body>();
}

void PlayerManager::collectPoints() {
  pointsForSpawnedBandits.clear();
  _pointCheckers.clear();
  pointToMove_ = gameObject().child(0);
  tl::GameObject* formation = pointToMove_.tryGet();
  if (!formation) {
    tl::log::error("PlayerManager on " + gameObject().path() + " has no formation object (its first child)");
    return;
  }
  // A point without a checker still adds an empty entry, which keeps the indexes of the two lists
  // equal.
  for (tl::GameObject* point : formation->children()) {
    pointsForSpawnedBandits.emplace_back(point);
    _pointCheckers.emplace_back(point->getComponent<FreePointChecker>());
  }
}

const std::vector<BusyBanditChecker*>& PlayerManager::GetAllPlayers() {
  // Both lists are refilled in the same pass. The plain pointers serve the returned reference,
  // which the next call overwrites; the references in markers_ let BusyBanditCheckers leave out
  // markers that have since gone.
  markers_.clear();
  busyBanditCheckers.clear();
  if (tl::GameObject* parent = enemiesParent.tryGet())
    for (BusyBanditChecker* marker : parent->getComponentsInChildren<BusyBanditChecker>()) {
      markers_.emplace_back(marker);
      busyBanditCheckers.push_back(marker);
    }
  return busyBanditCheckers;
}

std::vector<BusyBanditChecker*> PlayerManager::BusyBanditCheckers() const {
  std::vector<BusyBanditChecker*> out;
  for (const auto& m : markers_)
    if (auto* marker = m.tryGet()) out.push_back(marker);
  return out;
}

BarracksBandits* PlayerManager::foughtBarracks() const {
  tl::Component* c = BanditSpawnController.tryGet();
  return c ? dynamic_cast<BarracksBandits*>(c) : nullptr;
}

std::vector<PlayerMoveLerping*> PlayerManager::members() const {
  std::vector<PlayerMoveLerping*> out;
  for (const auto& p : players)
    if (auto* m = p.tryGet()) out.push_back(m);
  return out;
}

bool PlayerManager::CheckFreePointForNewBandit() const {
  // Points without a checker count as busy, and a gang with no points counts as full. Point 0 is
  // included, so with only that one free the answer is false and choosePoint is what turns an
  // ordinary bandit away.
  for (const auto& checker : _pointCheckers) {
    const FreePointChecker* c = checker.tryGet();
    if (c && !c->IsBusyPoint()) return false;
  }
  return true;
}

int PlayerManager::choosePoint(bool head) const {
  // The head bandit gets point 0 without a look at whether it is busy.
  if (head) return _pointCheckers.empty() ? -1 : 0;
  std::vector<int> free;
  for (size_t i = 1; i < _pointCheckers.size(); ++i)
    if (const FreePointChecker* c = _pointCheckers[i].tryGet(); c && !c->IsBusyPoint()) free.push_back(static_cast<int>(i));
  if (free.empty()) return -1;
  // With points 2 and 4 free the list is {2, 4} and the range 0 to 2 yields slot 0 or 1, so the
  // upper end has to be exclusive.
  return free[static_cast<size_t>(engine().random().range(0, static_cast<int>(free.size())))];
}

void PlayerManager::AddNewPlayerBandit(tl::GameObject& bandit) { join(bandit, false); }

void PlayerManager::AddNewPlayerLeader(tl::GameObject& bandit) { join(bandit, true); }

void PlayerManager::join(tl::GameObject& bandit, bool head) {
  // Point 0 is kept for the head bandit: a gang with only point 0 free takes no one else, and a
  // new head bandit takes point 0 even when the gang is otherwise full.
  if (!head && CheckFreePointForNewBandit()) return;
  const int pointIndex = choosePoint(head);
  if (pointIndex < 0) return;
  tl::GameObject* formation = pointToMove_.tryGet();
  tl::GameObject* point = pointsForSpawnedBandits[static_cast<size_t>(pointIndex)].tryGet();
  FreePointChecker* checker = _pointCheckers[static_cast<size_t>(pointIndex)].tryGet();
  // Up to here the bandit is untouched, so a refused one keeps its parent, tag and layer.
  if (!formation || !point) return;

  bandit.setParent(&gameObject());
  bandit.setTag("Player");
  // A negative layer index is raised to 0.
  bandit.setLayer(std::max(0, engine().layers().index("PlayerLayer")));
  auto* follower = bandit.getComponent<PlayerMoveLerping>();
  if (!follower) {
    tl::log::warning("Bandit " + bandit.path() + " has no PlayerMoveLerping and is removed from the gang");
    scene().destroy(bandit);
    return;
  }
  // A bandit that is already listed, for example one found at start, is not added twice.
  if (std::none_of(players.begin(), players.end(), [follower](const auto& p) { return p == follower; }))
    players.emplace_back(follower);
  currentNumberOfBandits_ = static_cast<int>(players.size());
  // The point is claimed only after the follower check, so a bandit removed above never holds one.
  if (checker) checker->take(bandit);

  // With the formation at (10, 0, 4) and the point at (12, 0, 3), the offset is (2, 0, -1).
  const tl::Vec3 offset = point->position() - formation->position();  // fixed from now on
  follower->setDestinationPoint(formation);
  follower->setOffset(offset);
  follower->setEnabled(true);
  // A member fights as the gang does; the barracks defence it may have run stops here.
  if (auto* defender = bandit.getComponent<IndependentPlayerAI>()) defender->setEnabled(false);
  if (auto* lead = bandit.getComponent<LeaderBanditController>()) {
    lead->setDestinationPoint(formation);
    lead->setOffset(offset);
  }
}

void PlayerManager::TakeHeadBandit(tl::GameObject& head) {
  leaderPlayer = &head;
  AddNewPlayerLeader(head);
  // This has to follow the join, which switches the follower on; here it goes off again and the
  // head-bandit behaviour takes over.
  makeLeaderLead(head);
}

void PlayerManager::makeLeaderLead(tl::GameObject& head) {
  if (auto* follower = head.getComponent<PlayerMoveLerping>()) follower->setEnabled(false);
  if (auto* lead = head.getComponent<LeaderBanditController>()) {
    lead->setDestRb(destPointRB.tryGet());
    lead->setEnabled(true);
  }
}

void PlayerManager::onFrame() {
  if (markers_.empty()) _isChasingEnemy = false;
  std::erase_if(players, [](const auto& p) { return !p; });
  if (leaderPlayer || isAddedBandit) return;
  // The wait builds up only while there is no head bandit, and createLeader sets it back to zero
  // after making one.
  time += engine().time().deltaTime();
  if (time > kNewLeaderDelay) createLeader();
}

void PlayerManager::createLeader() {
  // Without a template the wait is not reset, so this branch is reached again on each following
  // frame; the flag keeps the error to a single log entry.
  if (!playerGameObjectBandit) {
    if (!warnedNoTemplate_) tl::log::error("PlayerManager on " + gameObject().path() + " has no playerGameObjectBandit to make a head bandit from");
    warnedNoTemplate_ = true;
    return;
  }
  for (const auto& m : markers_)
    if (auto* marker = m.tryGet()) marker->setIsFighting(false);
  isAddedBandit = true;
  // The setter is used instead of the field because it also forgets the barracks fought.
  setIsBattleOnBase(false);
  _isChasingEnemy = false;

  tl::GameObject* movingPoint = destinationMovingPoint.tryGet();
  tl::Vec3 at = gameObject().position();
  if (movingPoint) {
    // The moving point returns to the gang root's axis at its own height, so local (3, 1, -2)
    // becomes (0, 1, 0). This comes before its world position is read for the new head bandit.
    movingPoint->setLocalPosition(tl::Vec3(0, movingPoint->localPosition().y, 0));
    at = movingPoint->position();
  }
  tl::GameObject& head = playerGameObjectBandit.instantiate(scene(), at);
  TakeHeadBandit(head);
  isAddedBandit = false;
  time = 0;
  tl::log::info("No More Bandits!");
}

}  // namespace player
