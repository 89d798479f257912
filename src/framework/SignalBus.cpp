#include "framework/SignalBus.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace game {

void ActualPointerToMethod::CallAll(const void* data) const {
  if (!_obj || !_call) return;
  if (_life && !_life->alive) return;
  tl::Engine::guarded(_engineObject, _what.c_str(), [&] { _call(_obj, data); });
}

SignalBus& SignalBus::UnSub(std::type_index type, const void* obj, const MethodId& info) {
  List& list = GetList(type);
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e->IsSame(obj, info); }),
             list.end());
  return *this;
}

}  // namespace game
