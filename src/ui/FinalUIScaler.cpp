#include "ui/FinalUIScaler.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Rect.h"

namespace game {

void FinalUIScaler::onStart() {
  // A UI element's scale is its rectangle's; anything else scales its object.
  if (tl::Rect* rect = getComponent<tl::Rect>()) {
    rect->localScale = tl::Vec2(0.0f);
    tl::Ref<tl::Rect> handle(rect);
    tl::tween::tweenVec2(
        *rect, [handle] { return handle->localScale; }, [handle](tl::Vec2 s) { handle->localScale = s; },
        tl::Vec2(1.0f), kDuration)
        .setDelay(kDelay);
    return;
  }
  gameObject().setLocalScale(tl::Vec3(0.0f));
  tl::tween::scale(gameObject(), 1.0f, kDuration).setDelay(kDelay);
}

}  // namespace game
