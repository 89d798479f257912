#pragma once
// A drag-to-pan camera: while the pointer is held the camera glides across the ground against
// the finger's motion, at a constant `Speed` (units a second) whatever the drag distance.
#include "platform/scene/Component.h"

namespace player {

class BasicCameraController : public tl::Component {
 public:
  std::string_view typeName() const override { return "BasicCameraController"; }

  float Speed = 1.0f;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  // The pointer position as fractions of the screen width and height.
  tl::Vec2 pointerFraction() const;

  tl::Ref<tl::GameObject> _tr;
  tl::Vec2 _previousPos{0.0f};
};

}  // namespace player
