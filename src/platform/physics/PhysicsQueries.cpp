// Sphere and ray queries, and the character mover's sweep and slide.
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace tl {

namespace {

// A query sees the objects on its mask, whatever those objects' own collision masks say.
bool visible(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
  // Bullet's broadphase stores the collision object itself as the proxy's client object, so the
  // cast gets it back.
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // An object with no collider behind it, such as a body standing on its fallback sphere, is
  // invisible to queries.
  if (!colliderOf(o)) return false;
  if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
  // Trigger areas are the objects syncCollider marks with CF_NO_CONTACT_RESPONSE, so the flag is
  // enough to tell them apart here.
  return triggers == QueryTriggers::Include || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Contacts of a probe with one mesh collider: any point inside counts.
struct ProbeContacts : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet also reports points that are merely close, with a distance of zero or more. Only a
    // negative distance is real penetration.
    if (cp.getDistance() < 0) touched = true;
    return 0;
  }
  bool touched = false;
};

// Whether the sphere overlaps the plain shape (a positive gap does not count, nor does touching).
bool sphereOverlaps(const btCollisionObject& o, const QueryShape& s, const btVector3& centre, btScalar radius) {
  // The offset is in the object's frame. It holds the collider's centre for a body's own shape,
  // whose object sits at the body's origin, whereas syncCollider places a separate collider's
  // object at the centre already.
  const btTransform& t = o.getWorldTransform();
  const btVector3 c = t * s.offset;
  switch (s.kind) {
    case QueryShape::Kind::Sphere: {
      const btScalar reach = radius + s.radius;
      // Squared lengths avoid a root, and the strict comparison leaves out mere touching. Radii 1
      // and 0.5 give a reach of 1.5, so centres exactly 1.5 apart compare 2.25 < 2.25 and do not
      // overlap.
      return (centre - c).length2() < reach * reach;
    }
    case QueryShape::Kind::Capsule: {
      const btVector3 axis = t.getBasis().getColumn(s.axis);
      // Clamping the projection finds the nearest point of the capsule's inner segment. With
      // halfLength 0.5, a centre 2 units up the axis gives along = 0.5, which leaves 1.5 to
      // compare with the reach.
      const btScalar along = std::clamp((centre - c).dot(axis), -s.halfLength, s.halfLength);
      const btScalar reach = radius + s.radius;
      return (centre - (c + axis * along)).length2() < reach * reach;
    }
    case QueryShape::Kind::Box: {
      // The centre in the box's own axes, and the nearest point of the box to it.
      const btVector3 local = (centre - c) * t.getBasis();
      const btVector3& h = s.halfExtents;
      // A centre inside the box clamps to itself, so the distance is 0 and any positive radius
      // overlaps.
      const btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                              std::clamp(local.z(), -h.z(), h.z()));
      return (local - nearest).length2() < radius * radius;
    }
    // No plain test exists for a mesh. overlapSphere filters meshes out before calling this and
    // hands them to Bullet.
    case QueryShape::Kind::Mesh: break;
  }
  return false;
}

// Keeps the `capacity` colliders first in creation order, sorted.
size_t keepFirst(std::vector<std::pair<uint64_t, Collider*>>& found, size_t capacity) {
  // The first member of each pair is the collider's creation index, which makes results
  // independent of the order in which the grid or Bullet found them.
  auto byOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (found.size() > capacity) {
    // This moves the `capacity` lowest orders to the front in linear time, so only the ones that
    // are kept need sorting. The guard above ensures the nth position lies inside the range.
    std::nth_element(found.begin(), found.begin() + static_cast<long>(capacity), found.end(), byOrder);
    found.resize(capacity);
  }
  // Few hits as a rule: an insertion sort.
  for (size_t i = 1; i < found.size(); ++i)
    for (size_t j = i; j > 0 && found[j].first < found[j - 1].first; --j) std::swap(found[j], found[j - 1]);
  return found.size();
}

}  // namespace

// The sphere's box looks up the grid of the layers on the mask, so objects on other layers are
// never touched. Boxes, spheres and capsules are tested here directly; meshes go to Bullet's
// contact test with a sphere probe.
template <class Hit>
void PhysicsWorld::Impl::overlapSphere(const btVector3& centre, btScalar radius, uint32_t mask,
                                       QueryTriggers triggers, Hit&& hit) {
  const btVector3 reach(radius, radius, radius);
  const btVector3 lo = centre - reach, hi = centre + reach;
  meshCandidates.clear();
  // The visitor returns true to go on and false to stop. The walk's result is negated, so `done`
  // means that `hit` asked to end the search.
  const bool done = !grid.query(lo, hi, mask, [&](const QueryGrid::Entry& e) {
    Collider* c = e.collider;
    // Returning true here and below skips the entry and carries on; it does not count as a hit.
    if (!c) return true;
    if (triggers == QueryTriggers::Ignore && e.trigger) return true;
    if (e.round) {
      // The same test as sphereOverlaps, on what the grid keeps.
      const btScalar reach = radius + e.radius;
      // A miss yields true without calling `hit`; an overlap yields whatever `hit` answers, so the
      // callback alone decides whether the walk continues.
      if (!e.capsule) return !((centre - e.centre).length2() < reach * reach) || hit(e.order, c);
      const btScalar along = std::clamp((centre - e.centre).dot(e.axis), -e.halfLength, e.halfLength);
      return !((centre - (e.centre + e.axis * along)).length2() < reach * reach) || hit(e.order, c);
    }
    const btCollisionObject* o = e.object;
    const QueryTarget& target = targetOf(o);
    // Round entries were settled above from the grid's own copy. The rest need the object's
    // transform and its plain shape.
    if (target.shape.kind != QueryShape::Kind::Mesh) return !sphereOverlaps(*o, target.shape, centre, radius) || hit(target.order, c);
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    // A mesh is only collected here if its broadphase box meets the sphere's box. The costly
    // contact tests wait until the walk ends and are skipped when a cheaper hit has already
    // stopped it.
    if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) meshCandidates.push_back(o);
    return true;
  });
  if (done) return;
  if (meshCandidates.empty()) return;
  btSphereShape sphere(radius);
  // The probe is a temporary object that is never added to the world, so no other query or step
  // can see it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), centre));
  for (const btCollisionObject* o : meshCandidates) {
    ProbeContacts contacts;
    world->contactPairTest(&probe, const_cast<btCollisionObject*>(o), contacts);
    // Mesh hits arrive after all the others whatever their creation order, so callers that need an
    // order have to sort.
    if (contacts.touched && !hit(targetOf(o).order, colliderOf(o))) return;
  }
}

namespace {

struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
      : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
  // This replaces Bullet's group and mask test, so the ray's own filter fields play no part.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return visible(proxy, mask, triggers); }
  uint32_t mask;
  QueryTriggers triggers;
};

// Unlike NearestRay it gathers every crossing, so one collider may appear several times and in no
// order of distance. raycastAll sorts that out.
struct EveryRayHit : btCollisionWorld::AllHitsRayResultCallback {
  EveryRayHit(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers triggers)
      : AllHitsRayResultCallback(from, to), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return visible(proxy, mask, triggers); }
  uint32_t mask;
  QueryTriggers triggers;
};

// The mover's sweep meets solid colliders its layer collides with, never its own object's.
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
  // The base class wants end points, but the real ones go to convexSweepTest and sweepAndSlide
  // reads back only the fraction and the normal, so zeros will do.
  MoverSweep(const GameObject& self, uint32_t mask)
      : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), self(self), mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!visible(proxy, mask, QueryTriggers::Ignore)) return false;
    // The comparison is by object, which excludes the mover itself along with any other collider
    // beside it on the same object.
    return &colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))->gameObject() != &self;
  }
  const GameObject& self;
  uint32_t mask;
};

// Solid contacts of the mover's capsule where it stands, for pushing it out of what it overlaps.
struct MoverOverlap : btCollisionWorld::ContactResultCallback {
  MoverOverlap(const btCollisionObject* probe, const GameObject& self, uint32_t mask)
      : probe(probe), self(self), mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!visible(proxy, mask, QueryTriggers::Ignore)) return false;
    return &colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))->gameObject() != &self;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -cp.getDistance();
    // `deepest` starts at 0, so points that are apart or just touching are dropped, and afterwards
    // only a deeper point replaces the push.
    if (depth <= deepest) return 0;
    // The normal points from the second object to the first.
    const Vec3 normal = bullet::toVec(cp.m_normalWorldOnB);
    deepest = depth;
    // Bullet may hand over the pair in either order, so the normal is flipped when the probe is
    // second and the push always leads the probe out. A depth of 0.1 on a floor with normal (0, 1,
    // 0) gives (0, 0.1, 0).
    push = (w0->getCollisionObject() == probe ? normal : -normal) * depth;
    return 0;
  }
  const btCollisionObject* probe;
  const GameObject& self;
  uint32_t mask;
  float deepest = 0;
  Vec3 push{0.0f};
};

// Turns a direction of any length into a segment. Direction (0, 0, 2) with distance 5 ends 5 units
// along Z, not 10. It fails on a zero direction and on a distance that is zero, negative or not a
// number.
bool rayEnds(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to) {
  const Vec3 dir = math::normalizeOrZero(direction);
  if (dir == Vec3(0.0f) || !(maxDistance > 0)) return false;
  // Bullet needs a finite end point, so an infinite distance becomes kFarthestRay and longer
  // finite ones are cut to it.
  const float length = std::isfinite(maxDistance) ? std::min(maxDistance, PhysicsWorld::kFarthestRay)
                                                  : PhysicsWorld::kFarthestRay;
  from = bullet::toBt(origin);
  to = bullet::toBt(origin + dir * length);
  return true;
}

}  // namespace

// The result is cleared before the radius is checked, so a bad radius leaves an empty list rather
// than the last answer. The hits come out in creation order.
void PhysicsWorld::overlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, uint32_t mask,
                                 QueryTriggers triggers) {
  out.clear();
  if (!(radius > 0)) return;
  // Moves, layer changes and switched components since the last step reach the Bullet world and
  // the grid here; without it the query would see old positions.
  sync();
  // The scratch list belongs to the world and is reused between queries to save allocations, so
  // its contents last only until the next overlap query.
  auto& found = impl_->found;
  found.clear();
  impl_->overlapSphere(bullet::toBt(centre), radius, mask, triggers, [&](uint64_t order, Collider* c) {
    found.emplace_back(order, c);
    return true;
  });
  // With the capacity equal to the size nothing is cut, and the call only sorts.
  keepFirst(found, found.size());
  for (const auto& f : found) out.push_back(f.second);
}

// Fills a caller's fixed buffer without allocating a result. Elements past the returned count keep
// their old values.
size_t PhysicsWorld::overlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t mask,
                                   QueryTriggers triggers) {
  if (!(radius > 0) || out.empty()) return 0;
  sync();
  auto& found = impl_->found;
  found.clear();
  impl_->overlapSphere(bullet::toBt(centre), radius, mask, triggers, [&](uint64_t order, Collider* c) {
    found.emplace_back(order, c);
    return true;
  });
  // When too many are found, the earliest created win, not the nearest. Five hits into a buffer of
  // three keep the three lowest creation indices.
  const size_t count = keepFirst(found, out.size());
  for (size_t i = 0; i < count; ++i) out[i] = found[i].second;
  return count;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& centre, float radius, uint32_t mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  overlapSphere(centre, radius, out, mask, triggers);
  return out;
}

bool PhysicsWorld::checkSphere(const Vec3& centre, float radius, uint32_t mask, QueryTriggers triggers) {
  if (!(radius > 0)) return false;
  sync();
  bool any = false;
  impl_->overlapSphere(bullet::toBt(centre), radius, mask, triggers, [&](uint64_t, Collider*) {
    any = true;
    // Returning false ends the search at the first overlap, since neither the order nor the number
    // of hits matters here.
    return false;
  });
  return any;
}

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t mask, QueryTriggers triggers) {
  btVector3 from, to;
  // A ray without direction or length is answered before the sync, so it costs nothing.
  if (!rayEnds(origin, direction, maxDistance, from, to)) return std::nullopt;
  sync();
  NearestRay ray(from, to, mask, triggers);
  impl_->world->rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  RayHit hit;
  hit.collider = colliderOf(ray.m_collisionObject);
  hit.point = bullet::toVec(ray.m_hitPointWorld);
  hit.normal = math::normalizeOrZero(bullet::toVec(ray.m_hitNormalWorld));
  // Measured from the origin in world units, so the caller's direction need not be normalised.
  hit.distance = glm::distance(origin, hit.point);
  return hit;
}

std::vector<RayHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             uint32_t mask, QueryTriggers triggers) {
  btVector3 from, to;
  if (!rayEnds(origin, direction, maxDistance, from, to)) return {};
  sync();
  EveryRayHit ray(from, to, mask, triggers);
  impl_->world->rayTest(from, to, ray);
  std::vector<RayHit> hits;
  for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
    RayHit hit;
    hit.collider = colliderOf(ray.m_collisionObjects[i]);
    hit.point = bullet::toVec(ray.m_hitPointWorld[i]);
    hit.normal = math::normalizeOrZero(bullet::toVec(ray.m_hitNormalWorld[i]));
    hit.distance = glm::distance(origin, hit.point);
    // A mesh can be crossed more than once: keep each collider's nearest point.
    auto same = std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.collider == hit.collider; });
    // Each collider appears once in the result. The search is linear, which suits the short lists
    // a ray gives.
    if (same == hits.end()) hits.push_back(hit);
    else if (hit.distance < same->distance) *same = hit;
  }
  // Equal distances fall back to creation order, so the result does not depend on the order Bullet
  // reported the hits.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->creationIndex() < b.collider->creationIndex();
  });
  return hits;
}

uint32_t PhysicsWorld::sweepAndSlide(CharacterMover& mover, const Vec3& displacement) {
  // The sweep has to meet colliders where they are now, and the mover's object may itself have
  // been moved since the last sync.
  sync();
  GameObject& object = mover.gameObject();
  const Vec3 scale = glm::abs(object.lossyScale());
  // A capsule has one radius, so the wider horizontal scale decides, with a small minimum that
  // keeps the shape from vanishing. The absolute scale copes with mirrored objects.
  const float r = std::max(1e-3f, mover.radius * std::max(scale.x, scale.z));
  // Bullet takes the length between the cap centres. Radius 0.5 and height 2 at scale 1 give 1; a
  // height below two radii gives 0, which is a sphere.
  const float cylinder = std::max(0.0f, mover.height * scale.y - 2 * r);
  btCapsuleShape capsule(r, cylinder);
  const float skin = std::max(0.0f, mover.skinWidth);
  const uint32_t mask = engine_.layers().collisionMask(object.layer());

  // The sweep tracks the capsule's centre, not the object's origin. Only the difference from
  // `start` is applied at the end, so the centre offset cancels out.
  const Vec3 start = object.transformPoint(mover.center);
  Vec3 pos = start;
  // Put somewhere it overlaps a solid collider (a teleport, a wall that moved), it first steps out.
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  // Each pass resolves the deepest overlap alone, because leaving one wall may press the capsule
  // into another. Four passes bound the cost, even if some overlap is left.
  for (int pass = 0; pass < 4; ++pass) {
    probe.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), bullet::toBt(pos)));
    MoverOverlap overlap(&probe, object, mask);
    impl_->world->contactTest(&probe, overlap);
    if (overlap.deepest <= 0) break;
    // The extra skin leaves a gap, so the sweep below does not begin in contact. A push of 0.1
    // with a skin of 0.02 moves the capsule by 0.12.
    pos += overlap.push + math::normalizeOrZero(overlap.push) * skin;
  }
  Vec3 remaining = displacement;
  uint32_t touch = CharacterMover::TouchNone;
  const btQuaternion upright(0, 0, 0, 1);
  // Every surface hit uses up one pass, and any motion still left after the fourth is dropped.
  for (int pass = 0; pass < 4; ++pass) {
    const float length = glm::length(remaining);
    // This also guards the division by `length` below once sliding has used up the move.
    if (length < 1e-6f) break;
    MoverSweep sweep(object, mask);
    impl_->world->convexSweepTest(&capsule, btTransform(upright, bullet::toBt(pos)),
                                  btTransform(upright, bullet::toBt(pos + remaining)), sweep);
    if (!sweep.hasHit()) {
      pos += remaining;
      break;
    }
    const Vec3 dir = remaining / length;
    const float travel = sweep.m_closestHitFraction * length;
    const Vec3 normal = math::normalizeOrZero(bullet::toVec(sweep.m_hitNormalWorld));
    // Up to the contact, then the skin's width back out along the surface normal.
    pos += dir * travel + normal * skin;
    // A normal steeper than 0.7 in Y means a surface within about 45 degrees of level. A 45 degree
    // slope has 0.707 and still counts as ground.
    if (normal.y > 0.7f) touch |= CharacterMover::TouchBelow;
    else if (normal.y < -0.7f) touch |= CharacterMover::TouchAbove;
    else touch |= CharacterMover::TouchSides;
    // What is left of the move slides along the surface that stopped it.
    Vec3 rest = remaining - dir * travel;
    // Removing the part along the normal leaves the part along the surface. A rest of (1, -1, 0)
    // on a floor with normal (0, 1, 0) becomes (1, 0, 0).
    rest -= normal * glm::dot(rest, normal);
    remaining = rest;
  }
  object.setPosition(object.position() + (pos - start));
  // Brings the mover's own collider to its new place, so queries made later in the same frame find
  // it there.
  sync();
  return touch;
}

}  // namespace tl
