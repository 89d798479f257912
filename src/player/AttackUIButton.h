#pragma once
// The on-screen attack button. The attack zone shows it (pulsing) and hides it; a tap raises
// PressAttackButton, which the attack zone answers with the attack order. The graphics below the
// button (its caption) show and hide with it.
#include "framework/StaticHook.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace player {

class AttackUIButton final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AttackUIButton"; }

  // Level data: the image behind the button.
  tl::Ref<tl::Image> backImage;

  // The button was tapped. Reset when a button is disabled.
  static game::StaticHook<void()> PressAttackButton;

  void ToggleImage(bool show);
  // Bound to the button's click.
  void AttackEnemies();

  bool shown() const;

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void showGraphics(bool show);

  tl::Image* _image = nullptr;
};

}  // namespace player
