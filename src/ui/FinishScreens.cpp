/*
 * Carries a level from its finish signal to a win or lose screen. FinishLevelHandler accepts one
 * signal, waits through the WaitSystem, then runs win or lose, which handle the reward or the
 * failure report before calling Show on the matching FinishView. The replay and next handlers pass
 * control on to the scene progression. The handler notes its start time at sync start, since the
 * failure report needs it.
 */
#include "ui/FinishScreens.h"

#include "economy/MoneySystem.h"
#include "framework/SceneProgression.h"
#include "framework/StringUtils.h"
#include "framework/WaitSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Graphics.h"
#include "services/AnalyticsHandler.h"
#include "ui/RoundedSeconds.h"

namespace game {

void FinishView::OnSyncStart() {
  // Only the `_view` child is switched off; the component's own object is left as it is.
  if (tl::GameObject* view = _view.tryGet()) view->setActive(false);
}

void FinishView::Show(bool showEarn, int amountEarn) {
  if (tl::GameObject* view = _view.tryGet()) view->setActive(true);
  else tl::log::warning("FinishView on '" + gameObject().name() + "': _view is not set");
  if (tl::GameObject* earn = _earn.tryGet()) earn->setActive(showEarn);
  // Written even when the earned panel is hidden, as happens after a loss.
  if (tl::Label* text = _earnText.tryGet()) text->text = StringUtils::ToKMB(amountEarn);
  if (tl::Label* text = _levelText.tryGet()) text->text = "Level " + std::to_string(SceneProgression::TotalFinishedScenes());
}

void FinishView::OnCollect() { _onPress.invoke(this); }

const InjectionClass& FinishLevelHandler::injectionTable() {
  static const InjectionClass table = InjectionClass("FinishLevelHandler", &InjectedMono::injectionTable())
                                          .in("_analytics", &FinishLevelHandler::_analytics)
                                          .in("_progression", &FinishLevelHandler::_progression)
                                          .in("_money", &FinishLevelHandler::_money)
                                          .in("_wait", &FinishLevelHandler::_wait)
                                          .sub("OnFinishLevel", &FinishLevelHandler::OnFinishLevel);
  return table;
}

// Clock ticks, not seconds; lose subtracts this and has roundedSeconds convert the difference.
void FinishLevelHandler::OnSyncStart() { _start = engine().clock().nowTicks(); }

void FinishLevelHandler::OnFinishLevel(FinishSignal signal) {
  if (_wasCalled) {
    tl::log::warning("Ignore second time call");
    return;
  }
  // Set before the delay begins, so a signal that arrives while the first is still waiting is
  // dropped too, and the reward cannot be paid twice.
  _wasCalled = true;
  WaitSystem* wait = _wait.tryGet();
  if (!wait) {
    tl::log::error("FinishLevelHandler on '" + gameObject().name() + "': the scene has no WaitSystem to delay the finish");
    return;
  }
  // The lambdas copy the signal, because the parameter is gone by the time the delay ends.
  if (signal.IsWin)
    wait->WaitRoutine(_delayOnWin, this, [this, signal] { win(signal.AmountOfPoints, signal.ShowPoints); });
  else
    wait->WaitRoutine(_delayOnLose, this, [this, signal] { lose(signal.AmountOfPoints); });
}

void FinishLevelHandler::win(int points, bool showPoints) {
  // The payment and the screen do not depend on each other: a missing wallet is logged and the win
  // screen still opens.
  if (MoneySystem* money = _money.tryGet()) money->Add(points);
  else tl::log::warning("FinishLevelHandler on '" + gameObject().name() + "': no MoneySystem to pay the reward into");
  if (FinishView* view = _success.tryGet()) view->Show(showPoints, points);
  else tl::log::warning("FinishLevelHandler on '" + gameObject().name() + "': _success is not set");
}

void FinishLevelHandler::lose(int points) {
  // Runs after the delay, so the reported time includes that wait. Without analytics the report is
  // skipped silently.
  if (AnalyticsHandler* analytics = _analytics.tryGet())
    analytics->LevelFail(SceneProgression::TotalFinishedScenes(), roundedSeconds(engine().clock().nowTicks() - _start));
  // A loss passes false, which keeps the earned panel closed.
  if (FinishView* view = _fail.tryGet()) view->Show(false, points);
  else tl::log::warning("FinishLevelHandler on '" + gameObject().name() + "': _fail is not set");
}

void FinishLevelHandler::OnPressReplay() {
  if (SceneProgression* progression = sceneProgression()) progression->ReloadScene();
  else tl::log::error("FinishLevelHandler on '" + gameObject().name() + "': no SceneProgression to reload the level");
}

void FinishLevelHandler::OnPressNext() {
  if (SceneProgression* progression = sceneProgression()) progression->LoadNextScene(true);
  else tl::log::error("FinishLevelHandler on '" + gameObject().name() + "': no SceneProgression to load the next level");
}

}  // namespace game
