/*
 * Drives the fill and visibility of a health bar and turns it with the camera. onStart finds the
 * health on the root object and fixes the fill per hit point, which onFrame multiplies by the
 * current points.
 */
#include "player/HealthBar.h"

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "player/PlayerHealth.h"

namespace player {

void HealthBar::onStart() {
  tl::GameObject* root = gameObject().root();
  _playerHealth = root ? root->getComponent<PlayerHealth>() : nullptr;
  fillHealthImage = getComponent<tl::Image>();
  // Starting with 100 points gives 0.01 each, so 40 left fill 0.4. The test for zero avoids a
  // division by zero.
  if (auto* health = _playerHealth.tryGet(); health && health->healthPoints > 0)
    fillAmountForOneHealthPercantage = 1.0f / static_cast<float>(health->healthPoints);
}

void HealthBar::onFrame() {
  auto* health = _playerHealth.tryGet();
  if (!health || !fillHealthImage) return;
  fillHealthImage->setFillAmount(fillAmountForOneHealthPercantage * static_cast<float>(health->healthPoints));
  if (auto* canvas = _canvas.tryGet()) canvas->setEnabled(fillHealthImage->fillAmount() < kShownBelow);
}

void LookAtCameraHPBar::onAfterFrame() {
  tl::GameObject* cam = _camera.tryGet();
  if (!cam) {
    auto* main = tl::Camera::main(scene());
    if (!main) return;
    _camera = &main->gameObject();
    cam = &main->gameObject();
  }
  gameObject().lookAt(gameObject().position() + cam->forward());
}

}  // namespace player
