#include "framework/Injection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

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

std::string readableTypeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces of the game and the engine.
  for (const char* ns : {"game::", "tl::"})
    for (size_t at; (at = name.find(ns)) != std::string::npos;) name.erase(at, std::char_traits<char>::length(ns));
  // Types local to an unnamed namespace read as "(anonymous namespace)::X".
  const std::string anon = "(anonymous namespace)::";
  for (size_t at; (at = name.find(anon)) != std::string::npos;) name.erase(at, anon.size());
  return name;
}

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
