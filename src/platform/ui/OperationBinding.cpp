#include "platform/ui/OperationBinding.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace tl {

void OperationBinding::invoke(const Object* owner) const {
  const std::string who = owner ? owner->describe() : "?";
  if (target.rawUnchecked() && !target.alive()) {
    log::warning("Binding '" + operation + "' of " + who + " skipped: its target is gone");
    return;
  }
  if (!call) {
    log::warning("Binding '" + operation + "' of " + who + " has no invoker");
    return;
  }
  Engine::guarded(owner, ("operation " + operation).c_str(), call);
}

void UiEventList::invoke(const Object* owner) const {
  // A copy, so an action that edits the list does not disturb this call.
  std::vector<OperationBinding> now = bindings;
  for (const auto& b : now) b.invoke(owner);
}

}  // namespace tl
