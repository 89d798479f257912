#pragma once
// A list of objects updated every frame, in registration order.
#include <memory>
#include <vector>

namespace game {

class IUpdater {
 public:
  virtual ~IUpdater() = default;
  virtual void OnUpdate(float deltaTime) = 0;
};

class TimeService {
 public:
  TimeService() = default;
  TimeService(const TimeService&) = delete;
  TimeService& operator=(const TimeService&) = delete;

  void Register(IUpdater& updater);
  // Removes the first occurrence; an updater not registered changes nothing.
  void UnRegister(IUpdater& updater);
  // Calls OnUpdate of each registered object in list order. The length is read again before
  // every call, so an object registered during the pass is updated in the same pass.
  void UpdateFromMono(float deltaTime);

  size_t count() const { return _list.size(); }
  // Expires when this service is destroyed, so registrants never reach a dead service.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

 private:
  std::vector<IUpdater*> _list;
  std::shared_ptr<void> lifetime_ = std::make_shared<int>(0);
};

}  // namespace game
