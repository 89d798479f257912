#pragma once
// What the framework tells the analytics services: at boot, that the outside services start;
// then each level's start and how it ended. The scene's `AnalyticsHandler` is this component;
// the boot and the scene progression reach it without knowing the services behind it.
#include <string_view>

#include "platform/scene/Component.h"

namespace game {

class LevelReports : public tl::Component {
 public:
  virtual void StartOutsideServices() = 0;
  virtual void LevelStart(int index) = 0;
  virtual void LevelFinish(int index, int totalSeconds) = 0;
  virtual void LevelFail(int index, int totalSeconds) = 0;
  virtual void Restart(int index, int totalSeconds) = 0;
};

}  // namespace game
