#include "platform/input/Joystick.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvents.h"

namespace tl {

namespace {
constexpr float kDefaultRangePixels = 128;  // without a child rectangle
}

void Joystick::onEnable() { Input::of(engine()).addJoystick(this); }

void Joystick::onDisable() {
  Input::of(engine()).removeJoystick(this);
  value_ = Vec2(0.0f);
  dragging_ = stickDriven_ = false;
  showImages(false);
}

void Joystick::setImagesVisible(bool visible) {
  if (Image* b = background.tryGet()) b->setEnabled(visible);
  if (Image* h = handle.tryGet()) h->setEnabled(visible);
}

void Joystick::showImages(bool visible) {
  // Turned off, the images are whoever turned it off's to show or hide.
  if (!showImagesOnDrag) {
    imagesShown_ = false;
    return;
  }
  if (visible == imagesShown_) return;
  imagesShown_ = visible;
  Image* images[2] = {background.tryGet(), handle.tryGet()};
  for (int i = 0; i < 2; ++i) {
    if (!images[i]) continue;
    // A drag shows both; its end puts back what the level showed without one.
    if (visible) shownBefore_[i] = images[i]->enabled();
    images[i]->setEnabled(visible || shownBefore_[i]);
  }
}

Rect* Joystick::rangeRect() const {
  for (GameObject* c : gameObject().children())
    if (Rect* r = c->getComponent<Rect>()) return r;
  return nullptr;
}

Vec2 Joystick::applyDeadZone(const Vec2& raw) const {
  float length = glm::length(raw);
  // Past the dead zone the length is kept, not rescaled from 0: with 0.15, a deflection of 0.16
  // reads 0.16.
  if (length <= deadZone || length == 0) return Vec2(0.0f);
  return length > 1 ? raw / length : raw;
}

void Joystick::placeImages(const Vec2& pixel, const Vec2& handlePixel) {
  if (Rect* r = rangeRect()) r->setScreenPosition(pixel);
  if (Image* b = background.tryGet(); b && b->rect() && b->rect() != rangeRect()) b->rect()->setScreenPosition(pixel);
  if (Image* h = handle.tryGet(); h && h->rect()) h->rect()->setScreenPosition(handlePixel);
}

void Joystick::sample(const Input& input) {
  const InputFrame& f = input.frame();
  if (f.stick) {
    // Keys and pads have no press point to show.
    dragging_ = stickDriven_ = true;
    value_ = applyDeadZone(*f.stick);
    showImages(false);
    return;
  }
  if (stickDriven_) {
    // The stick let go; a finger still down starts no drag until it is pressed again.
    stickDriven_ = dragging_ = false;
  }
  // A release ends the drag; a finger put down again within the same frame starts a new one.
  if (f.released) dragging_ = false;
  if (f.pressed && f.held && !dragging_) {
    Rect* area = gameObject().getComponent<Rect>();
    bool inside = !area || area->containsScreenPoint(f.position);
    if (inside && !buttonAt(scene(), f.position)) {
      dragging_ = true;
      origin_ = f.position;
    }
  }
  if (!dragging_ || !f.held) {
    dragging_ = false;
    value_ = Vec2(0.0f);
    showImages(false);
    return;
  }
  Vec2 range(kDefaultRangePixels);
  if (Rect* r = rangeRect()) {
    float scale = r->canvas() ? r->canvas()->scaleFactor() : 1.0f;
    range = r->rectSize() * 0.5f * scale;
  }
  range = glm::max(range, Vec2(1e-3f));
  Vec2 raw = (f.position - origin_) / range;
  value_ = applyDeadZone(raw);
  Vec2 clamped = glm::length(raw) > 1 ? raw / glm::length(raw) : raw;
  placeImages(origin_, origin_ + clamped * range);
  showImages(true);
}

}  // namespace tl
