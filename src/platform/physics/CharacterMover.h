#pragma once
// An upright capsule moved by displacements: each move sweeps the capsule and slides it along
// the solid colliders in its way. It applies no gravity of its own. It is a collider like any
// other: it enters trigger areas and queries find it. Setting its object's position teleports it.
#include "platform/physics/Collider.h"

namespace tl {

class CharacterMover : public Collider {
 public:
  // What the last move touched.
  enum Touch : uint32_t { TouchNone = 0, TouchSides = 1, TouchAbove = 2, TouchBelow = 4 };

  CharacterMover() {
    shape = ColliderShape::Capsule;
    center = Vec3(0, 1, 0);
  }
  std::string_view typeName() const override { return "CharacterMover"; }

  // Gap kept between the capsule and what it slides along.
  float skinWidth = 0.02f;

  // Moves by `displacement` (world space) as far as the solid colliders allow, sliding along
  // them. Does nothing while disabled or inactive. Returns the Touch flags of this move.
  uint32_t move(const Vec3& displacement);
  bool isGrounded() const { return (lastTouch_ & TouchBelow) != 0; }
  uint32_t lastTouch() const { return lastTouch_; }

 private:
  uint32_t lastTouch_ = TouchNone;
};

}  // namespace tl
