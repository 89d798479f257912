#include "vehicles/BikeHealthBar.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "player/PlayerHealth.h"

namespace vehicles {

void BikeHealthBar::onStart() {
  tl::GameObject* root = gameObject().root();
  _playerHealth = root ? root->getComponent<player::PlayerHealth>() : nullptr;
  fillHealthImage = getComponent<tl::Image>();
  // Started with no hit points above the base, the bar stays empty instead of dividing by zero.
  if (auto* health = _playerHealth.tryGet(); health && health->HealthPoints() > baseHealth)
    fillAmountForOneHealthPercantage = 1.0f / static_cast<float>(health->HealthPoints() - baseHealth);
}

void BikeHealthBar::onFrame() {
  auto* health = _playerHealth.tryGet();
  if (!health || !fillHealthImage) return;
  fillHealthImage->setFillAmount(fillAmountForOneHealthPercantage * static_cast<float>(health->HealthPoints() - baseHealth));
  if (auto* canvas = _canvas.tryGet()) canvas->setEnabled(fillHealthImage->fillAmount() < kShownBelow);
}

}  // namespace vehicles
