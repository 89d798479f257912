#pragma once
// A barracks, on the barracks object. Its first child is the capture circle (CaptureTriggerHandler),
// which decides who owns it. An owned barracks produces bandits for its owner, one every
// `timeToSpawnNewUnit` seconds of play: they stand at its stand points (as its children, up to
// `limitCount`) and defend it until a member of the owning side is registered in the circle and
// the owner's gang or squad has room; then they join it. While a member stays registered and
// nobody stands at the barracks, each new bandit goes straight into the gang or squad.
#include <cstdint>
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Component.h"
#include "player/BarracksBandits.h"
#include "territory/BarracksOwner.h"

namespace player {
class PlayerManager;
}
namespace enemies {
class EnemyManager;
}

namespace territory {

class CaptureTriggerHandler;

class BanditSpawnController : public tl::Component, public player::BarracksBandits, public BarracksOwnerSource {
 public:
  std::string_view typeName() const override { return "BanditSpawnController"; }

  // Who holds the barracks (None, Player, Enemy; a 32-bit integer).
  using BarracksOwner = territory::BarracksOwner;

  // Level data, in this order
  BarracksOwner currentBarracksOwner = BarracksOwner::None;
  tl::TemplateRef playerBandit;
  tl::TemplateRef enemyBandit;
  tl::Ref<tl::GameObject> spawnOverlapPos;  // kept; nothing reads it
  int limitCount = 5;
  int currentSpawnedNumber = 0;
  float xPos = 0, zPos = 0;  // kept; nothing reads them
  std::vector<tl::Ref<tl::GameObject>> spawnPoints;
  tl::Ref<player::PlayerManager> _playerManager;
  tl::Ref<enemies::EnemyManager> enemyManager;
  float timeToSpawnNewUnit = 5;

  BarracksOwner CurrentBarracksOwner() const override { return currentBarracksOwner; }
  void setCurrentBarracksOwner(BarracksOwner owner) { currentBarracksOwner = owner; }
  int LimitCount() const { return limitCount; }
  void setLimitCount(int v) { limitCount = v; }
  tl::GameObject* SpawnOverlapPos() const { return spawnOverlapPos.tryGet(); }
  void setSpawnOverlapPos(tl::GameObject* o) { spawnOverlapPos = o; }
  void setBanditsOnBase(std::vector<tl::Ref<tl::GameObject>> bandits) { banditsOnBase = std::move(bandits); }
  // The barracks passes to `owner` through `member`'s capture: new bandits go to the member's gang
  // or squad (its parent's manager) from now on. A member whose parent has none (a fighter that
  // belongs to no gang or squad) leaves the manager as it was.
  void capturedBy(BarracksOwner owner, const tl::GameObject& member);

  // BarracksBandits: the bandits standing here that have not joined a gang or squad.
  int CountBanditsOnBase() override;
  const std::vector<tl::Ref<tl::GameObject>>& BanditsOnBase() const override { return banditsOnBase; }

  CaptureTriggerHandler* captureTriggerHandler() const { return _captureTriggerHandler.tryGet(); }
  bool IsSomebodyOnBase() const { return isSomebodyOnBase; }
  // Bandits made here so far (standing or handed straight over), for tests and the run dump.
  int banditsMade() const { return banditsMade_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine spawnBandits(BarracksOwner side);
  // One step of the spawn routine for `side`.
  void spawnStep(BarracksOwner side);
  bool haveManager(BarracksOwner side) const;
  void takeManagerFrom(BarracksOwner side, tl::GameObject* member);
  // True when the side's gang or squad has no free formation point.
  bool full(BarracksOwner side) const;
  // Hands `bandit` to the side's gang or squad; false when it was not taken.
  bool handOver(BarracksOwner side, tl::GameObject& bandit);
  // A bandit from the side's template at the current stand point, or nullptr without a template.
  tl::GameObject* makeBandit(BarracksOwner side);
  // Keeps `bandit` standing at the barracks.
  void stand(tl::GameObject& bandit);

  tl::Ref<CaptureTriggerHandler> _captureTriggerHandler;
  std::vector<tl::Ref<tl::GameObject>> banditsOnBase;
  float time = 0;
  bool isSomebodyOnBase = false;
  BarracksOwner previousBarracksOwner = BarracksOwner::None;
  tl::RoutineHandle spawnRoutine_;
  int banditsMade_ = 0;
  bool warnedNoTemplate_ = false;
};

}  // namespace territory
