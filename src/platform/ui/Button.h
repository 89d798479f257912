#pragma once
// A button: a press and a release over it (its own graphics or its children's) is a click, which
// runs its bound operations.
#include "platform/scene/Component.h"
#include "platform/ui/OperationBinding.h"

namespace tl {

class Button final : public Component {
 public:
  std::string_view typeName() const override { return "Button"; }

  UiEventList onClick;
  bool interactable = true;

  // Runs the click's operations now.
  void click() { onClick.invoke(this); }
  // True from a press over the button until the pointer is released: the button is drawn pushed in.
  bool held() const { return held_; }

 protected:
  void onEnable() override;
  void onDisable() override { held_ = false; }

 private:
  friend class UiEventSystem;
  bool held_ = false;
};

}  // namespace tl
