#pragma once
// A button: a press and a release over it (its own graphics or its children's) is a click, which
// runs its bound operations.
#include "platform/scene/Component.h"
#include "platform/ui/OperationBinding.h"

namespace tl {

class Button final : public Component {
 public:
  std::string typeName() const override { return "Button"; }

  UiEventList onClick;
  bool interactable = true;

  // Runs the click's operations now.
  void click() { onClick.invoke(this); }

 protected:
  void onEnable() override;
};

}  // namespace tl
