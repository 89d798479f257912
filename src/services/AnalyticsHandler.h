#pragma once
// The scene's analytics fan-out, on the system object: forwards level events to its providers.
// Once the scene has reported how its level ended (finished, failed or restarted), further end
// events of the scene are dropped; level starts always go through.
#include <memory>
#include <vector>

#include "framework/LevelReports.h"
#include "platform/scene/Component.h"
#include "services/Analytics.h"

namespace game {

class AnalyticsHandler final : public LevelReports {
 public:
  std::string_view typeName() const override { return "AnalyticsHandler"; }

  // The boot's start of the outside services: the social service, and the progression tracker
  // (initialised once per process).
  void StartOutsideServices() override;
  void LevelStart(int index) override;
  void LevelFinish(int index, int totalSeconds) override;
  void LevelFail(int index, int totalSeconds) override;
  void Restart(int index, int totalSeconds) override;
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
