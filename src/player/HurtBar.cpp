/*
 * Takes the fighter's hit points at start as the full value and turns the current ones into a fill
 * fraction after each frame. place() makes the canvas on demand; after that, frames only set its
 * fill and switch it on or off. fullHealth_ is also the switch for the whole component: at zero,
 * onAfterFrame() returns at once.
 */
#include "player/HurtBar.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"

namespace player {

void HurtBar::onStart() {
  health_ = FighterHealth::of(gameObject());
  fullHealth_ = health_.exists() ? health_.healthPoints() : 0;
  if (!health_.exists()) tl::log::warning(describe() + ": no PlayerHealth or EnemyHealth on the object; no bar is shown");
}

bool HurtBar::shown() const {
  const tl::Canvas* canvas = canvas_.tryGet();
  return canvas && canvas->enabled() && canvas->gameObject().activeInHierarchy();
}

void HurtBar::onAfterFrame() {
  if (fullHealth_ <= 0 || !health_.exists()) return;
  const bool killed = health_.killed();
  // The casts keep the fraction, since 50 / 100 in integers would be 0. The clamp holds a fighter
  // with more hit points than at start to a full bar.
  fill_ = killed ? 0.0f : std::clamp(static_cast<float>(health_.healthPoints()) / static_cast<float>(fullHealth_), 0.0f, 1.0f);
  // Out of 100 hit points at start, 99 gives 0.99 and shows no bar, while 98 does.
  const bool hurt = !killed && fill_ < 0.99f;
  if (hurt && !canvas_ && bar) place();
  if (auto* image = fillImage_.tryGet()) image->setFillAmount(fill_);
  if (auto* canvas = canvas_.tryGet()) canvas->setEnabled(hurt);
  if (killed) {
    if (auto* canvas = canvas_.tryGet()) scene().destroy(canvas->gameObject());
    fullHealth_ = 0;  // nothing more to show
  }
}

void HurtBar::place() {
  tl::GameObject& copy = bar.instantiate(scene(), gameObject().position() + tl::Vec3(0, height, 0), &gameObject());
  canvas_ = copy.getComponent<tl::Canvas>();
  if (tl::GameObject* fillObject = copy.findChild("Fill")) fillImage_ = fillObject->getComponent<tl::Image>();
  if (auto* image = fillImage_.tryGet()) image->color = color;
  if (!canvas_ || !fillImage_)
    tl::log::warning(describe() + ": the bar " + bar.path + " needs a Canvas on its root and an Image on a child named \"Fill\"");
}

}  // namespace player
