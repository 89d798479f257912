/*
 * Holds the untemplated parts of the signal bus: readable type names for log lines, the guarded
 * call of one handler, and removal of subscriptions.
 */
#include "framework/SignalBus.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/scene/Engine.h"

namespace game {

std::string readableTypeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // A name that cannot be demangled is used in its raw form.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces of the game and the engine.
  for (const char* ns : {"game::", "tl::"})
    for (size_t at; (at = name.find(ns)) != std::string::npos;) name.erase(at, std::char_traits<char>::length(ns));
  // Types local to an unnamed namespace read as "(anonymous namespace)::X".
  const std::string anon = "(anonymous namespace)::";
  for (size_t at; (at = name.find(anon)) != std::string::npos;) name.erase(at, anon.size());
  return name;
}

void ActualPointerToMethod::CallAll(const void* data) const {
  if (!_obj || !_call) return;
  // Without a life token the subscriber is not an engine object and is called unchecked, so it
  // must unsubscribe before it dies.
  if (_life && !_life->alive) return;
  tl::Engine::guarded(_engineObject, _what.c_str(), [&] { _call(_obj, data); });
}

SignalBus& SignalBus::UnSub(std::type_index type, const void* obj, const MethodId& info) {
  List& list = GetList(type);
  // Removes every match, so one UnSub() undoes repeated subscriptions of the same method.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e->IsSame(obj, info); }),
             list.end());
  return *this;
}

}  // namespace game
