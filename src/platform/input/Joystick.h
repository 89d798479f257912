#pragma once
// The floating virtual joystick. A press inside the joystick's own rectangle (its area on the
// screen; the whole screen without one) places the background at the press and shows it and the
// handle until the finger lifts; dragging deflects the handle. The first child rectangle's size sets the handle's range: a drag of half that size
// is full deflection. Outside the dead zone the axes are the raw deflection, clamped to the unit
// circle, so half deflection is half speed; inside it, and once released, both axes are 0.
// A stick (keys, gamepad, script axes) drives the joystick directly while it is active.
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Ref.h"

namespace tl {

class Image;
class Input;
class Rect;

class Joystick final : public Component {
 public:
  std::string_view typeName() const override { return "Joystick"; }

  float deadZone = 0.15f;
  // Whether a drag shows the background and handle (off while something else owns them).
  bool showImagesOnDrag = true;
  Ref<Image> background;
  Ref<Image> handle;

  float horizontal() const { return direction().x; }
  float vertical() const { return direction().y; }
  Vec2 direction() const { return held_ ? Vec2(0.0f) : value_; }
  // A held joystick reads 0 whatever the finger or the stick does (the drag itself goes on).
  void setHeld(bool held) { held_ = held; }
  bool held() const { return held_; }
  bool dragging() const { return dragging_; }
  // Shows or hides the background and handle images.
  void setImagesVisible(bool visible);
  // The rectangle whose size sets the handle's range (the first child's).
  Rect* rangeRect() const;
  // Takes this frame's reading (called by the input module right after its sample).
  void sample(const Input& input);

  static Joystick* find(const Scene& scene) { return scene.findObjectOfType<Joystick>(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 applyDeadZone(const Vec2& raw) const;
  void placeImages(const Vec2& pixel, const Vec2& handlePixel);
  void showImages(bool visible);

  Vec2 value_{0.0f};
  Vec2 origin_{0.0f};
  bool dragging_ = false;
  bool stickDriven_ = false;
  bool held_ = false;
  // Whether a drag shows the images now, and whether each (background, handle) was shown
  // before it did.
  bool imagesShown_ = false;
  bool shownBefore_[2] = {false, false};
};

}  // namespace tl
