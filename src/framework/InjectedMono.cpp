/*
 * Ties a component's life to the scene's injector: registration on creation, withdrawal on
 * destruction, with the subclass's own hooks run between the two.
 */
#include "framework/InjectedMono.h"

#include "framework/MonoDI.h"
#include "framework/SceneProgression.h"
#include "platform/core/Log.h"

namespace game {

const InjectionClass& InjectedMono::injectionTable() {
  static const InjectionClass table = InjectionClass("InjectedMono", nullptr)
                                          .in("_signalBus", &InjectedMono::_signalBus)
                                          .in("_sceneProgression", &InjectedMono::_sceneProgression);
  return table;
}

tl::Routine InjectedMono::OnSyncLastCallRoutine() { co_await tl::nextFrame(); }

void InjectedMono::OnSyncStartInternal() {
  OnSyncAfterStart();
  // Tested after OnSyncAfterStart, so an override that hides the object also keeps the routine
  // from starting.
  if (gameObject().activeInHierarchy()) startRoutine(OnSyncLastCallRoutine(), "OnSyncLastCallRoutine");
}

void InjectedMono::onCreate() {
  MonoDI* injector = MonoDI::Instance();
  if (injector) injector->FixDependencies(*this);
  else tl::log::error(describe() + " cannot be injected: the scene '" + scene().name() + "' has no MonoDI");
  // Runs even when no injector was found; the marked fields are then left unfilled.
  onCreateInjected();
}

void InjectedMono::onDestroy() {
  onDestroyInjected();
  if (MonoDI* injector = MonoDI::Instance()) injector->ClearObject(*this);
}

}  // namespace game
