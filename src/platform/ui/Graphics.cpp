/*
 * Looks up the Rect beside a graphic and keeps an image's fill within range.
 */
#include "platform/ui/Graphics.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/ui/Rect.h"

namespace tl {

Rect* Graphic::rect() const { return gameObject().getComponent<Rect>(); }

// NaN counts as empty.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : math::clamp01(amount); }

}  // namespace tl
