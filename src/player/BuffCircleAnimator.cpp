/*
 * Starts one endless alpha tween on the renderer's material at start; alpha() only reads the
 * colour back, giving 0 without a material.
 */
#include "player/BuffCircleAnimator.h"

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace player {

float BuffCircleAnimator::alpha() const {
  tl::MeshRenderer* r = _image.tryGet();
  return r && r->material() ? r->material()->color().a : 0;
}

void BuffCircleAnimator::onStart() {
  _image = getComponent<tl::MeshRenderer>();
  tl::MeshRenderer* r = _image.tryGet();
  if (!r || !r->material()) {
    tl::log::warning(gameObject().path() + ": BuffCircleAnimator: no renderer with a material to fade");
    return;
  }
  // The callbacks copy this pointer, so they stay on this material even if the renderer is later
  // given another.
  tl::MaterialPtr m = r->material();
  auto get = [m] { return m->color(); };
  auto set = [m](tl::Color c) { m->setColor(c); };
  // Yoyo runs every second loop backwards, so a full pulse takes 5 + 5 = 10 s.
  tl::tween::tweenFade(*r, get, set, kLowestAlpha, kFadeSeconds)
      .setEase(tl::Ease::InSine)
      .setLoops(-1, tl::LoopType::Yoyo)
      .setDelay(kDelaySeconds);
}

}  // namespace player
