/*
 * Shows and hides the attack button and passes its tap on. ToggleImage is driven by the zone's
 * ActivateUIButton hook, and AttackEnemies raises PressAttackButton in return.
 */
#include "player/AttackUIButton.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Graphics.h"
#include "player/ArmyAttackController.h"

namespace player {

namespace {
constexpr float kPulseScale = 1.35f;
constexpr float kPulseTime = 0.75f;
constexpr float kRestScale = 1.07f;
constexpr float kRestTime = 0.01f;
}  // namespace

game::StaticHook<void()> AttackUIButton::PressAttackButton;

void AttackUIButton::onStart() {
  _image = getComponent<tl::Image>();
  ArmyAttackController::ActivateUIButton.add(this, &AttackUIButton::ToggleImage);
}

// Clears every subscriber of the static hook, the zone's included.
void AttackUIButton::onDisable() { PressAttackButton.reset(); }

bool AttackUIButton::shown() const { return _image && _image->enabled(); }

void AttackUIButton::ToggleImage(bool show) {
  if (show) {
    // The zone may ask again on each pointer release; testing shown() before showGraphics turns it
    // true keeps a second endless pulse from starting.
    if (!shown()) tl::tween::scale(gameObject(), kPulseScale, kPulseTime).setLoops(-1, tl::LoopType::Yoyo);
    showGraphics(true);
    return;
  }
  // The pulse loops without end, so it has to be killed before the object is scaled to rest.
  tl::tween::kill(gameObject());
  tl::tween::scale(gameObject(), kRestScale, kRestTime);
  showGraphics(false);
}

void AttackUIButton::showGraphics(bool show) {
  if (_image) _image->setEnabled(show);
  if (auto* back = backImage.tryGet()) back->setEnabled(show);
  // The button's caption comes and goes with it.
  for (tl::Graphic* g : gameObject().getComponentsInChildren<tl::Graphic>(true))
    if (&g->gameObject() != &gameObject()) g->setEnabled(show);
}

void AttackUIButton::AttackEnemies() { PressAttackButton(); }

}  // namespace player
