/*
 * Produces bandits for whoever owns a barracks and passes them on to that side's gang or squad. A
 * capture only records the owner and the manager; the next played frame notices the new owner and
 * starts a spawn routine for that side. The routine runs one step per frame, and each step either
 * makes a bandit, hands standing ones over or just adds to the timer. The timer, the spawn count
 * and the list of standing bandits belong to the barracks, not to the routine, so they carry over
 * when the owner changes.
 */
#include "territory/BanditSpawnController.h"

#include <algorithm>

#include "enemies/EnemyManager.h"
#include "framework/SharedFacts.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/PlayerManager.h"
#include "territory/CaptureTriggerHandler.h"

namespace territory {

namespace {
bool playing() { return game::currentGameState == game::GameState::Game; }
}  // namespace

void BanditSpawnController::onStart() {
  // Overrides an owner given by level data: the barracks starts out neutral. Both values are set
  // alike so that the first frame sees no change.
  currentBarracksOwner = BarracksOwner::None;
  previousBarracksOwner = BarracksOwner::None;
  // Without the circle no defender is ever found, so bandits are made only to stand here, and only
  // once a manager is set.
  if (tl::GameObject* circle = gameObject().child(0)) _captureTriggerHandler = circle->getComponent<CaptureTriggerHandler>();
  if (!_captureTriggerHandler) tl::log::error(gameObject().path() + ": BanditSpawnController: the first child carries no CaptureTriggerHandler");
  if (static_cast<int>(spawnPoints.size()) < limitCount)
    tl::log::error(gameObject().path() + ": BanditSpawnController: spawnPoints holds " + std::to_string(spawnPoints.size()) +
                   " stand points for a limitCount of " + std::to_string(limitCount) + "; no bandit stands beyond the last");
}

int BanditSpawnController::CountBanditsOnBase() {
  // Asking for the count also prunes the list: entries whose bandit no longer exists are dropped
  // here.
  std::erase_if(banditsOnBase, [](const auto& b) { return !b; });
  return static_cast<int>(banditsOnBase.size());
}

void BanditSpawnController::onFrame() {
  if (!playing()) return;
  if (currentBarracksOwner != previousBarracksOwner) {
    previousBarracksOwner = currentBarracksOwner;
    if (currentBarracksOwner != BarracksOwner::None) {
      // The old routine goes first; two running at once would both add to the shared timer and
      // spawn count, and the old side would go on producing.
      stopRoutine(spawnRoutine_);
      spawnRoutine_ = startRoutine(spawnBandits(currentBarracksOwner),
                                   currentBarracksOwner == BarracksOwner::Enemy ? "SpawnEnemyBandits" : "SpawnPlayerBandits");
    }
  }
  CountBanditsOnBase();
}

tl::Routine BanditSpawnController::spawnBandits(BarracksOwner side) {
  do {
    // Spawning pauses while the game is not being played.
    if (playing()) spawnStep(side);
    // Waits a frame even when the step was skipped, so a pause holds the routine without ending it
    // or moving its timer.
    co_await tl::nextFrame();
  } while (currentSpawnedNumber < limitCount);
}

void BanditSpawnController::spawnStep(BarracksOwner side) {
  time += engine().time().deltaTime();
  CaptureTriggerHandler* circle = _captureTriggerHandler.tryGet();
  tl::Collider* member = circle ? circle->registeredDefender() : nullptr;
  isSomebodyOnBase = member && !banditsOnBase.empty();
  // Two reasons to act: the interval is over, or a defender is in the circle while bandits wait,
  // which needs no interval. In the second case the timer is cleared on each step, so after the
  // last waiting bandit has joined, the next new one takes a full interval. With an interval of 5,
  // a timer at 5.02 restarts from 0, not 0.02.
  if (time > timeToSpawnNewUnit || isSomebodyOnBase) {
    time = 0;
    if (member) {
      if (!haveManager(side)) {
        // Members are children of their gang or squad.
        takeManagerFrom(side, member->gameObject().parent());
        tl::log::info("Enemy Manager Is Found");
      }
      if (banditsOnBase.empty()) {
        // A bandit that is made but not taken stays here as a standing one, so it is not lost.
        // This path leaves currentSpawnedNumber alone.
        if (haveManager(side) && !full(side))
          if (tl::GameObject* bandit = makeBandit(side); bandit && !handOver(side, *bandit)) stand(*bandit);
      } else if (haveManager(side) && !full(side)) {
        // In list order; bandits the gang or squad does not take (it filled up) keep standing.
        const std::vector<tl::Ref<tl::GameObject>> standing = banditsOnBase;
        // The list is rebuilt while its copy is walked. Room was checked once, before the loop, so
        // the manager may fill up on the way: if it takes two of three bandits, the third goes
        // back in the list.
        banditsOnBase.clear();
        for (const auto& b : standing)
          if (tl::GameObject* bandit = b.tryGet(); bandit && !handOver(side, *bandit)) banditsOnBase.push_back(b);
      }
    } else if (haveManager(side) && static_cast<int>(banditsOnBase.size()) < limitCount && !full(side)) {
      if (tl::GameObject* bandit = makeBandit(side)) {
        stand(*bandit);
        ++currentSpawnedNumber;
      }
    }
  }
  // Starts the stand points over. With a limitCount of 5, bandits stand at points 0 to 4, and the
  // fifth brings the count back to 0; this also keeps the routine's loop condition true, so
  // production goes on.
  if (currentSpawnedNumber == limitCount) currentSpawnedNumber = 0;
}

void BanditSpawnController::stand(tl::GameObject& bandit) {
  bandit.setParent(&gameObject());
  banditsOnBase.emplace_back(&bandit);
}

bool BanditSpawnController::haveManager(BarracksOwner side) const {
  return side == BarracksOwner::Player ? static_cast<bool>(_playerManager) : static_cast<bool>(enemyManager);
}

void BanditSpawnController::takeManagerFrom(BarracksOwner side, tl::GameObject* parent) {
  if (!parent) return;
  if (side == BarracksOwner::Player) _playerManager = parent->getComponent<player::PlayerManager>();
  else enemyManager = parent->getComponent<enemies::EnemyManager>();
}

void BanditSpawnController::capturedBy(BarracksOwner owner, const tl::GameObject& member) {
  // The owner changes even when the member has no parent or no manager; only the manager is left
  // alone then.
  currentBarracksOwner = owner;
  tl::GameObject* parent = member.parent();
  if (!parent) return;
  if (owner == BarracksOwner::Player) {
    if (auto* gang = parent->getComponent<player::PlayerManager>()) _playerManager = gang;
  } else if (owner == BarracksOwner::Enemy) {
    if (auto* squad = parent->getComponent<enemies::EnemyManager>()) enemyManager = squad;
  }
}

bool BanditSpawnController::full(BarracksOwner side) const {
  if (side == BarracksOwner::Player) {
    const player::PlayerManager* gang = _playerManager.tryGet();
    // A true result is taken as "no free point", whatever the call's name suggests. A missing
    // manager counts as full too, so nothing is made for it.
    return !gang || gang->CheckFreePointForNewBandit();
  }
  const enemies::EnemyManager* squad = enemyManager.tryGet();
  return !squad || squad->CheckFreePointForNewBandit();
}

bool BanditSpawnController::handOver(BarracksOwner side, tl::GameObject& bandit) {
  tl::Component* manager = nullptr;
  if (side == BarracksOwner::Player) {
    if (auto* gang = _playerManager.tryGet()) {
      gang->AddNewPlayerBandit(bandit);
      manager = gang;
    }
  } else if (auto* squad = enemyManager.tryGet()) {
    squad->AddNewEnemyBandit(bandit);
    manager = squad;
  }
  // The add calls are not asked for a result; the bandit counts as taken only if its parent is now
  // the manager's object.
  return manager && bandit.parent() == &manager->gameObject();
}

tl::GameObject* BanditSpawnController::makeBandit(BarracksOwner side) {
  const tl::TemplateRef& t = side == BarracksOwner::Player ? playerBandit : enemyBandit;
  if (!t) {
    // Production tries again at each interval, so the flag keeps the log to one message per
    // barracks, shared by both sides.
    if (!warnedNoTemplate_)
      tl::log::error(gameObject().path() + ": BanditSpawnController has no " +
                     (side == BarracksOwner::Player ? "playerBandit" : "enemyBandit") + " to make bandits from");
    warnedNoTemplate_ = true;
    return nullptr;
  }
  const int last = static_cast<int>(spawnPoints.size()) - 1;
  // A count past the last point uses the last one: with 3 points, a count of 4 is clamped to index
  // 2. With no points, or a point that is gone, the bandit appears at the barracks itself.
  const tl::GameObject* point = last >= 0 ? spawnPoints[static_cast<size_t>(std::clamp(currentSpawnedNumber, 0, last))].tryGet() : nullptr;
  ++banditsMade_;
  return &t.instantiate(scene(), point ? point->position() : gameObject().position());
}

}  // namespace territory
