#pragma once
// Registration of the framework's component types with the level-data registry.
#include "framework/Injection.h"
#include "platform/data/Registry.h"

namespace game {

void registerFrameworkTypes();

// The registered name of an injected field's type, or its C++ name when it has none (the bus).
std::string injectedTypeName(std::type_index type);

// Lists the injection points and signal handlers of an injected class (and of its bases) in its
// registry entry, so tools and checks can show them.
template <class T>
tl::reg::TypeBuilder<T>& listInjection(tl::reg::TypeBuilder<T>& builder, const InjectionClass& table) {
  for (const InjectionClass* cls = &table; cls; cls = cls->base()) {
    for (const InjectionPoint& p : cls->points())
      builder.inject(p.field, injectedTypeName(p.declaredType),
                     std::string(injectMarkName(p.mark)) + ", declared by " + cls->className());
    for (const SignalHandlerEntry& h : cls->handlers()) builder.onSignal(readableTypeName(h.signal), h.method);
  }
  return builder;
}

}  // namespace game
