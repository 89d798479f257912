/*
 * Shows and hides a click hint made of a view and a marker. Both signals end in Show, which starts
 * or stops the hint; starting opens the view at once and leaves the marker to a delayed showMarker
 * call through the WaitSystem. The handle of that call is kept so that a new start can replace it.
 */
#include "ui/ClickTutoralUi.h"

#include "framework/WaitSystem.h"
#include "platform/core/Log.h"
#include "platform/ui/Rect.h"
#include "ui/UIClickAnimation.h"

namespace game {

const InjectionClass& ClickTutoralUi::injectionTable() {
  static const InjectionClass table = InjectionClass("ClickTutoralUi", &InjectedMono::injectionTable())
                                          .in("_waitSystem", &ClickTutoralUi::_waitSystem)
                                          .sub("OnTutorialSignal", &ClickTutoralUi::OnTutorialSignal)
                                          .sub("OnTutorialPos", &ClickTutoralUi::OnTutorialPos);
  return table;
}

// The hint begins hidden, whatever state the scene was saved in.
void ClickTutoralUi::OnSyncStart() { StopAnimation(); }

void ClickTutoralUi::StopAnimation() {
  if (tl::Rect* view = _view.tryGet()) view->gameObject().setActive(false);
  if (UIClickAnimation* marker = _animator1.tryGet()) {
    marker->setEnabled(false);
    marker->gameObject().setActive(false);
  }
}

void ClickTutoralUi::showMarker() {
  // The waiting step has run, so its handle is dropped and the next start has nothing to stop.
  _pending = {};
  if (UIClickAnimation* marker = _animator1.tryGet()) {
    marker->gameObject().setActive(true);
    marker->setEnabled(true);
  }
}

void ClickTutoralUi::StartAnimation() {
  if (tl::Rect* view = _view.tryGet()) view->gameObject().setActive(true);
  WaitSystem* waits = _waitSystem.tryGet();
  if (!waits) {
    tl::log::warning("ClickTutoralUi on '" + gameObject().path() + "': no WaitSystem in the scene, the marker shows at once");
    showMarker();
    return;
  }
  // A second start replaces the waiting step, so the delay counts from the latest start and the
  // marker is not shown twice.
  if (_pending) waits->stopRoutine(_pending);
  _pending = waits->WaitRoutine(kMarkerDelay, this, &ClickTutoralUi::showMarker);
}

void ClickTutoralUi::Show(bool value) {
  if (value) StartAnimation();
  else StopAnimation();
}

void ClickTutoralUi::OnTutorialSignal(ClickTutorialSignal signal) { Show(signal.IsActive); }

void ClickTutoralUi::OnTutorialPos(ClickTutorialAnchorPositionSignal signal) {
  // The position is set before the view opens, so it does not appear at its old place first.
  if (tl::Rect* view = _view.tryGet()) view->anchoredPosition = {signal.Position.x, signal.Position.y};
  Show(signal.IsActive);
}

}  // namespace game
