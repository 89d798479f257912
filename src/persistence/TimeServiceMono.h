#pragma once
// The component that drives its own time service from the per-frame hook, with the frame time.
#include <string>

#include "persistence/TimeService.h"
#include "platform/scene/Component.h"

namespace game {

class TimeServiceMono final : public tl::Component {
 public:
  std::string_view typeName() const override { return "TimeServiceMono"; }

  void Register(IUpdater& updater) { _timeService.Register(updater); }
  void UnRegister(IUpdater& updater) { _timeService.UnRegister(updater); }
  TimeService& service() { return _timeService; }

 protected:
  void onFrame() override;

 private:
  TimeService _timeService;
};

}  // namespace game
