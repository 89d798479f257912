#pragma once
// Components that the scene's injector serves. On creation a component registers with the
// injector: its marked fields are filled, its handlers subscribed to the scene's signal bus, and it
// gets, in this order, `OnSyncStart`, `OnSyncAfterStart` and its last-call routine: with the rest
// of the scene at the injector's start, or at once when it appears later. On destruction its
// handlers leave the bus.
//
// The creation and destruction hooks belong to the registration; a class with creation or
// destruction work of its own puts it in onCreateInjected (run right after the registration) and
// onDestroyInjected (run before its handlers leave the bus).
#include "framework/Injection.h"
#include "platform/scene/Component.h"

namespace game {

class SceneProgression;

class InjectedMono : public tl::Component {
 public:
  static const InjectionClass& injectionTable();
  // The table of the object's own class (each injected class with points or handlers returns its
  // own table here).
  virtual const InjectionClass& injectionClass() const { return injectionTable(); }

  virtual void OnSyncStart() {}
  virtual void OnSyncAfterStart() {}
  // Started after OnSyncAfterStart while the object is active; by default waits one frame.
  virtual tl::Routine OnSyncLastCallRoutine();
  void OnSyncStartInternal();

  SignalBus* signalBus() const { return _signalBus.tryGet(); }
  SceneProgression* sceneProgression() const { return _sceneProgression.tryGet(); }

 protected:
  void onCreate() final;
  void onDestroy() final;
  virtual void onCreateInjected() {}
  virtual void onDestroyInjected() {}

  tl::Ref<SignalBus> _signalBus;
  tl::Ref<SceneProgression> _sceneProgression;
};

// A component that offers itself for injection from anywhere in the scene (never on the system
// object: there a plain component serves).
class SingleMono : public InjectedMono {
 public:
  std::string_view typeName() const override { return "SingleMono"; }
};

}  // namespace game
