#pragma once
// The click hint: a view with a pulsing marker that shows half a second after the view. It is
// shown and hidden by its two signals, or directly with `Show`; nothing in the game's own flow
// raises them. A stop within half a second of a start leaves the pending step to run, which then
// shows the marker again.
#include "framework/InjectedMono.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/Ref.h"

namespace tl {
class Rect;
}

namespace game {

class UIClickAnimation;
class WaitSystem;

class ClickTutoralUi final : public InjectedMono {
 public:
  static constexpr float kMarkerDelay = 0.5f;
  struct ClickTutorialSignal : ISignal {
    bool IsActive = false;
  };
  struct ClickTutorialAnchorPositionSignal : ISignal {
    bool IsActive = false;
    tl::Vec3 Position{0.0f};  // the view's anchored position
  };

  std::string_view typeName() const override { return "ClickTutoralUi"; }
  static const InjectionClass& injectionTable();
  const InjectionClass& injectionClass() const override { return injectionTable(); }

  // Level data
  tl::Ref<tl::Rect> _view;
  tl::Ref<UIClickAnimation> _animator1;

  void Show(bool value);
  void StartAnimation();
  void StopAnimation();
  void OnTutorialSignal(ClickTutorialSignal signal);
  void OnTutorialPos(ClickTutorialAnchorPositionSignal signal);
  void OnSyncStart() override;

 private:
  void showMarker();

  tl::Ref<WaitSystem> _waitSystem;
  tl::RoutineHandle _pending;
};

}  // namespace game
