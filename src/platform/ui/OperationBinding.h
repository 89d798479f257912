#pragma once
// Operation bindings: "call operation X of component Y", as buttons and UI event lists hold them.
// Scene data names the target and the operation; the invoker is filled in when the binding is
// resolved against the component's table of callable operations.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {

struct OperationBinding {
  Ref<Component> target;
  std::string operation;
  std::function<void()> call;

  // Runs the operation, catching what it throws. A binding whose target is gone, or that has no
  // invoker, is skipped with a warning naming `owner`.
  void invoke(const Object* owner) const;
};

// Every bound action, in order.
struct UiEventList {
  std::vector<OperationBinding> bindings;

  void add(OperationBinding binding) { bindings.push_back(std::move(binding)); }
  void add(std::function<void()> call, std::string operation = "call") {
    bindings.push_back({nullptr, std::move(operation), std::move(call)});
  }
  void invoke(const Object* owner) const;
};

}  // namespace tl
