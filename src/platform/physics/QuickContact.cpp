#include "platform/physics/QuickContact.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

constexpr btScalar kDoubt = 0.01f;

// A sphere or a capsule: the segment from `a` to `b` (a point for a sphere) grown by `r`.
struct Round {
  btVector3 a, b;
  btScalar r;
};

bool roundOf(const btCollisionObject& o, const QueryShape& s, Round& out) {
  const btTransform& t = o.getWorldTransform();
  const btVector3 c = t * s.offset;
  if (s.kind == QueryShape::Kind::Sphere) {
    out = {c, c, s.radius};
    return true;
  }
  if (s.kind == QueryShape::Kind::Capsule) {
    const btVector3 along = t.getBasis().getColumn(s.axis) * s.halfLength;
    out = {c - along, c + along, s.radius};
    return true;
  }
  return false;
}

// Squared distance between the segments p1-q1 and p2-q2.
btScalar segmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  constexpr btScalar kTiny = 1e-12f;
  btScalar s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Only "apart": inside a box Bullet's answer comes from its penetration solver, which is left
// to say what it says.
QuickAnswer roundAndBox(const Round& round, const btCollisionObject& box, const QueryShape& s) {
  const btTransform& t = box.getWorldTransform();
  const btVector3 c = t * s.offset;
  const btVector3 a = (round.a - c) * t.getBasis(), b = (round.b - c) * t.getBasis();
  const btVector3& h = s.halfExtents;
  // A face of the box the whole shape lies clearly beyond.
  const btScalar reach = round.r + kDoubt;
  for (int i = 0; i < 3; ++i)
    if (std::min(a[i], b[i]) > h[i] + reach || std::max(a[i], b[i]) < -h[i] - reach) return QuickAnswer::Apart;
  return QuickAnswer::Unsure;
}

}  // namespace

QuickAnswer quickContact(const btCollisionObject& a, const QueryShape& sa, const btCollisionObject& b,
                         const QueryShape& sb) {
  Round ra, rb;
  const bool roundA = roundOf(a, sa, ra), roundB = roundOf(b, sb, rb);
  if (roundA && roundB) {
    const btScalar d = std::sqrt(segmentDistance2(ra.a, ra.b, rb.a, rb.b)), sum = ra.r + rb.r;
    if (d < sum - kDoubt) return QuickAnswer::Touching;
    if (d > sum + kDoubt) return QuickAnswer::Apart;
    return QuickAnswer::Unsure;
  }
  if (roundA && sb.kind == QueryShape::Kind::Box) return roundAndBox(ra, b, sb);
  if (roundB && sa.kind == QueryShape::Kind::Box) return roundAndBox(rb, a, sa);
  return QuickAnswer::Unsure;
}

}  // namespace tl
