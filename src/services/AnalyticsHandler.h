#pragma once
// The scene's analytics fan-out, on the system object: forwards level events to its providers.
// Once the scene has reported how its level ended (finished, failed or restarted), further end
// events of the scene are dropped; level starts always go through.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "services/Analytics.h"

namespace game {

class AnalyticsHandler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AnalyticsHandler"; }

  void LevelStart(int index);
  void LevelFinish(int index, int totalSeconds);
  void LevelFail(int index, int totalSeconds);
  void Restart(int index, int totalSeconds);
  // Custom events are not forwarded.
  void CustomEvent(const std::string& id);

  bool wasSentTransition() const { return _wasSentTransition; }
  const std::vector<std::unique_ptr<IAnalytics>>& providers() const { return _providers; }

 protected:
  void onCreate() override;

 private:
  template <class Fn>
  void endEvent(Fn&& forward);

  std::vector<std::unique_ptr<IAnalytics>> _providers;
  bool _wasSentTransition = false;
};

}  // namespace game
