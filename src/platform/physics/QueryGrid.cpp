/*
 * Files collision objects into per-layer lists so that queries can look them up by place: small
 * ones in a grid of x/z cells, large or far-out ones in the layer's wide list. Each object carries
 * its own slot (layer, wide flag, bucket, index), and placing, growing and removing must keep that
 * slot and the lists in step. Entries copy bounds and round shapes out of the object, so they are
 * current only as of its last place().
 */
#include "platform/physics/QueryGrid.h"

#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace tl {

QueryGrid::Slot& gridSlotOf(btCollisionObject& object) {
  return object.getInternalType() == btCollisionObject::CO_RIGID_BODY ? static_cast<BodyObject&>(object).target.slot
                                                                       : static_cast<ColliderObject&>(object).target.slot;
}

std::vector<QueryGrid::Entry>& QueryGrid::listOf(const Slot& slot) {
  Layer& l = *layers_[static_cast<size_t>(slot.layer)];
  return slot.wide ? l.wide : l.cells[slot.bucket];
}

// Extends the covered rectangle to include (x, z), or returns false with nothing changed when that
// would take more than kMaxCells cells. With 17 cells covering -8..8, x = 9 pads by max(8, 17 / 2)
// = 8, so the range becomes -8..17.
bool QueryGrid::Layer::growTo(int64_t x, int64_t z) {
  // Room to spare on the side it grows, so that a walk across the level grows it a few times only.
  int64_t nx0 = x0, nz0 = z0, nx1 = x0 + width - 1, nz1 = z0 + depth - 1;
  if (width == 0) {
    nx0 = x - 8, nx1 = x + 8, nz0 = z - 8, nz1 = z + 8;
  } else {
    const int64_t padX = std::max<int64_t>(8, width / 2), padZ = std::max<int64_t>(8, depth / 2);
    if (x < nx0) nx0 = x - padX;
    if (x > nx1) nx1 = x + padX;
    if (z < nz0) nz0 = z - padZ;
    if (z > nz1) nz1 = z + padZ;
  }
  const int64_t nw = nx1 - nx0 + 1, nd = nz1 - nz0 + 1;
  // Dividing instead of multiplying keeps the size check itself from overflowing.
  if (nw <= 0 || nd <= 0 || nw > kMaxCells / nd) return false;
  std::vector<std::vector<Entry>> next(static_cast<size_t>(nw * nd));
  for (int64_t i = 0; i < width; ++i)
    for (int64_t k = 0; k < depth; ++k) {
      auto& from = cells[static_cast<size_t>(i * depth + k)];
      const uint32_t to = static_cast<uint32_t>((x0 + i - nx0) * nd + (z0 + k - nz0));
      // Bucket numbers depend on the depth and origin, so filed objects need new ones. Their index
      // stays valid because whole lists move.
      for (const Entry& e : from) gridSlotOf(*e.object).bucket = to;
      next[to] = std::move(from);
    }
  cells = std::move(next);
  x0 = nx0, z0 = nz0, width = nw, depth = nd;
  return true;
}

void QueryGrid::place(btCollisionObject& object, Slot& slot, int layer) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
  const size_t layerIndex = static_cast<size_t>(layer & 31);
  if (!layers_[layerIndex]) layers_[layerIndex] = std::make_unique<Layer>();
  Layer& l = *layers_[layerIndex];
  bool wide = hi.x() - lo.x() > kCell || hi.z() - lo.z() > kCell;
  uint32_t bucket = 0;
  if (!wide) {
    const int64_t x = cellOf((lo.x() + hi.x()) * 0.5f), z = cellOf((lo.z() + hi.z()) * 0.5f);
    if (l.covers(x, z) || l.growTo(x, z)) bucket = l.cellIndex(x, z);
    else wide = true;  // far out: kept aside
  }
  Entry entry{&object, lo.x(), lo.z(), hi.x(), hi.z(), colliderOf(&object), 0, false, false, false, {}, {}, 0, 0};
  const QueryTarget& target = targetOf(&object);
  entry.order = target.order;
  entry.trigger = (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  const QueryShape& shape = target.shape;
  if (shape.kind == QueryShape::Kind::Sphere || shape.kind == QueryShape::Kind::Capsule) {
    const btTransform& t = object.getWorldTransform();
    entry.round = true;
    entry.capsule = shape.kind == QueryShape::Kind::Capsule;
    entry.centre = t * shape.offset;
    if (entry.capsule) entry.axis = t.getBasis().getColumn(shape.axis);
    entry.radius = shape.radius;
    entry.halfLength = shape.halfLength;
  }
  // Compared only after growTo(), which may have renumbered this slot's bucket. An object that
  // stays in its list is overwritten in place, leaving indices and count alone.
  if (slot.layer == (layer & 31) && slot.wide == wide && slot.bucket == bucket) {
    listOf(slot)[slot.index] = entry;
    return;
  }
  remove(object, slot);
  slot.layer = layer & 31;
  slot.wide = wide;
  slot.bucket = bucket;
  auto& list = listOf(slot);
  slot.index = static_cast<uint32_t>(list.size());
  list.push_back(entry);
  ++l.count;
}

void QueryGrid::remove(btCollisionObject& object, Slot& slot) {
  if (slot.layer < 0) return;
  auto& list = listOf(slot);
  // The last object of the list takes the leaving one's place.
  const Entry last = list.back();
  list[slot.index] = last;
  // Removing A from [A, B, C] gives [C, B], so C's index becomes 0. If the object is itself last,
  // this changes nothing.
  gridSlotOf(*last.object).index = slot.index;
  list.pop_back();
  --layers_[static_cast<size_t>(slot.layer)]->count;
  (void)object;
  // Reset last, since the steps above still read the slot.
  slot = Slot{};
}

}  // namespace tl
