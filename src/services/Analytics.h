#pragma once
// Analytics providers: one interface, three reporters. `VaroAnalytics` reports level events to
// the event reporter and sends them at once; `GameAnalyticsProvider` reports design and
// progression events to the progression tracker; `LoggerAnalytics` writes coloured log lines.
#include <string>

namespace game {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void CustomEvent(const std::string& id) = 0;
  virtual void LevelStart(int index) = 0;
  virtual void LevelFinish(int index, int totalSeconds) = 0;
  virtual void FailLevel(int level, int totalSeconds) = 0;
  virtual void Restart(int level, int totalSeconds) = 0;
};

class VaroAnalytics final : public IAnalytics {
 public:
  void CustomEvent(const std::string& id) override;
  void LevelStart(int index) override;
  void LevelFinish(int index, int totalSeconds) override;
  void FailLevel(int level, int totalSeconds) override;
  void Restart(int level, int totalSeconds) override;
};

class GameAnalyticsProvider final : public IAnalytics {
 public:
  // Initialises the progression tracker the first time a provider is made in this process.
  GameAnalyticsProvider();
  static bool wasInit();

  void CustomEvent(const std::string& id) override;
  void LevelStart(int index) override;
  void LevelFinish(int index, int totalSeconds) override;
  void FailLevel(int level, int totalSeconds) override;
  void Restart(int level, int totalSeconds) override;

  // The level as four digits with leading zeros: 7 gives "0007".
  static std::string progressionName(int level);
};

class LoggerAnalytics final : public IAnalytics {
 public:
  void CustomEvent(const std::string& id) override;
  void LevelStart(int index) override;
  void LevelFinish(int index, int totalSeconds) override;
  void FailLevel(int level, int totalSeconds) override;
  void Restart(int level, int totalSeconds) override;
};

}  // namespace game
