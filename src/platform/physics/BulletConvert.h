#pragma once
// Conversions between the game's vectors and Bullet's. Both use the same axes.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/MathUtil.h"

namespace tl::bullet {
inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }
}  // namespace tl::bullet
