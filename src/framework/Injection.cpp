#include "framework/Injection.h"

#include "framework/InjectedMono.h"

namespace game {

void GeneralInstaller::Inject(InjectedMono& to, const Injectables& injection) const {
  for (const InjectionClass* cls = &to.injectionClass(); cls; cls = cls->base())
    for (const InjectionPoint& point : cls->points()) point.apply(to, injection);
}

void GeneralInstaller::SubscribeSignals(SignalBus& bus, InjectedMono& to) const {
  for (const InjectionClass* cls = &to.injectionClass(); cls; cls = cls->base())
    for (const SignalHandlerEntry& handler : cls->handlers()) handler.subscribe(bus, to);
}

void GeneralInstaller::UnSubscribeSignals(SignalBus& bus, InjectedMono& to) const {
  for (const InjectionClass* cls = &to.injectionClass(); cls; cls = cls->base())
    for (const SignalHandlerEntry& handler : cls->handlers()) handler.unsubscribe(bus, to);
}

}  // namespace game
