#pragma once
// Answers to "do these two shapes overlap?" that need no contact test, for the clear cases:
// spheres and capsules well inside or well apart (by more than a hundredth of a unit), and
// spheres and capsules well apart from a box. Close calls, the inside of boxes, box pairs and
// meshes are left to Bullet, so every answer given here is the one its contact test gives.
#include <btBulletCollisionCommon.h>

#include "platform/physics/ColliderShapes.h"

namespace tl {

enum class QuickAnswer { Touching, Apart, Unsure };

QuickAnswer quickContact(const btCollisionObject& a, const QueryShape& sa, const btCollisionObject& b,
                         const QueryShape& sb);

}  // namespace tl
