/*
 * Walks an object's injection tables from its own class up to the one without a base, filling
 * fields or adding and removing signal handlers on the way.
 */
#include "framework/Injection.h"

#include "framework/InjectedMono.h"

namespace game {

const char* injectMarkName(InjectMark mark) {
  switch (mark) {
    case InjectMark::In: return "In";
    case InjectMark::Get: return "Get";
    case InjectMark::GetChild: return "GetChild";
    case InjectMark::Find: return "Find";
  }
  return "?";
}


void GeneralInstaller::Inject(InjectedMono& to, const Injectables& injection) const {
  // injectionClass is virtual, so the walk starts at the object's real class, or at its nearest
  // base's table when the class does not override it.
  for (const InjectionClass* cls = &to.injectionClass(); cls; cls = cls->base())
    for (const InjectionPoint& point : cls->points()) point.apply(to, injection);
}

void GeneralInstaller::SubscribeSignals(SignalBus& bus, InjectedMono& to) const {
  for (const InjectionClass* cls = &to.injectionClass(); cls; cls = cls->base())
    for (const SignalHandlerEntry& handler : cls->handlers()) handler.subscribe(bus, to);
}

void GeneralInstaller::UnSubscribeSignals(SignalBus& bus, InjectedMono& to) const {
  // The same walk as in SubscribeSignals, so each handler subscribed there gets its unsubscribe
  // call here.
  for (const InjectionClass* cls = &to.injectionClass(); cls; cls = cls->base())
    for (const SignalHandlerEntry& handler : cls->handlers()) handler.unsubscribe(bus, to);
}

}  // namespace game
