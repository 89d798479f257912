#pragma once
// Notices that the game was away (closed or suspended) for more than a second and tells its
// handlers how long. Every update it compares the local clock with the moment it stored on the
// previous update, then stores the present moment, as 100-ns ticks in the save store.
#include <cstdint>
#include <memory>
#include <vector>

#include "persistence/SavableAPI.h"
#include "persistence/TimeService.h"

namespace tl {
class LocalClock;
}

namespace game {

class IMissingHandler {
 public:
  virtual ~IMissingHandler() = default;
  virtual void OnMissing(double secondMissing) = 0;
};

class MissingDetector final : public IUpdater {
 public:
  static constexpr double kMinimumAbsenceSeconds = 1.0;

  // Registers itself with timeService; reads the clock of the running engine. The save store
  // must outlive the detector; the detector leaves the time service when it is destroyed.
  MissingDetector(SavableAPI& savableApi, TimeService& timeService, uint16_t saveId);
  ~MissingDetector() override;
  MissingDetector(const MissingDetector&) = delete;
  MissingDetector& operator=(const MissingDetector&) = delete;

  void Register(IMissingHandler& handler);
  void UnRegister(IMissingHandler& handler);

  void OnUpdate(float deltaTime) override;

 private:
  SavableAPI& _savableApi;
  TimeService& timeService_;
  std::weak_ptr<void> timeServiceLifetime_;
  uint16_t _id;
  std::vector<IMissingHandler*> _list;
};

}  // namespace game
