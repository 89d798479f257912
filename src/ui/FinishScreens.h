#pragma once
// The framework's signal-driven finish: `FinishLevelHandler` answers the first
// `FinishLevelHandler::FinishSignal` of a level by paying the reward into the framework wallet
// and opening the win screen, or by reporting the failure and opening the lose screen, after a
// delay; `FinishView` is one such screen. The game's own level flow ends through the game state
// and the screens of `UIManager` instead, and raises no finish signal.
#include "framework/InjectedMono.h"
#include "platform/scene/Ref.h"
#include "platform/ui/OperationBinding.h"

namespace tl {
class Label;
}

namespace game {

class AnalyticsHandler;
class MoneySystem;
class SceneProgression;
class WaitSystem;

class FinishView final : public InjectedMono {
 public:
  std::string_view typeName() const override { return "FinishView"; }

  // Level data; the first three are optional.
  tl::Ref<tl::GameObject> _earn;
  tl::Ref<tl::Label> _earnText;
  tl::Ref<tl::Label> _levelText;
  tl::Ref<tl::GameObject> _view;
  tl::UiEventList _onPress;

  void OnSyncStart() override;
  // Opens the screen: the earned panel shown or hidden, the amount as a money label and
  // "Level N" with the level number.
  void Show(bool showEarn, int amountEarn);
  // Runs every action bound to `_onPress`.
  void OnCollect();
};

class FinishLevelHandler final : public InjectedMono {
 public:
  struct FinishSignal : ISignal {
    bool IsWin = false;
    int AmountOfPoints = 0;
    bool ShowPoints = false;
  };

  std::string_view typeName() const override { return "FinishLevelHandler"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  // Level data
  tl::Ref<FinishView> _success;
  tl::Ref<FinishView> _fail;
  float _delayOnWin = 2;
  float _delayOnLose = 2;

  void OnSyncStart() override;
  // The first signal of the level is answered after its delay; later ones are logged and dropped.
  void OnFinishLevel(FinishSignal signal);
  void OnPressReplay();
  void OnPressNext();

  bool wasCalled() const { return _wasCalled; }

 private:
  void win(int points, bool showPoints);
  void lose(int points);

  tl::Ref<AnalyticsHandler> _analytics;
  tl::Ref<SceneProgression> _progression;
  tl::Ref<MoneySystem> _money;
  tl::Ref<WaitSystem> _wait;
  bool _wasCalled = false;
  int64_t _start = 0;
};

}  // namespace game
