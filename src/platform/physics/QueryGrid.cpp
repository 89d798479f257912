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
  return slot.wide ? l.wide : l.buckets[slot.bucket].entries;
}

uint32_t QueryGrid::Layer::findOrAdd(int64_t x, int64_t z) {
  if (const int64_t at = find(x, z); at >= 0) return static_cast<uint32_t>(at);
  if ((buckets.size() + 1) * 2 > table.size()) {
    // Grow and hash every cell again.
    std::vector<uint32_t> bigger(std::max<size_t>(64, table.size() * 2), 0);
    const size_t mask = bigger.size() - 1;
    for (size_t b = 0; b < buckets.size(); ++b) {
      size_t i = hashOf(buckets[b].x, buckets[b].z) & mask;
      while (bigger[i] != 0) i = (i + 1) & mask;
      bigger[i] = static_cast<uint32_t>(b + 1);
    }
    table.swap(bigger);
  }
  buckets.push_back(Bucket{x, z, {}});
  const size_t mask = table.size() - 1;
  size_t i = hashOf(x, z) & mask;
  while (table[i] != 0) i = (i + 1) & mask;
  table[i] = static_cast<uint32_t>(buckets.size());
  return static_cast<uint32_t>(buckets.size() - 1);
}

void QueryGrid::place(btCollisionObject& object, Slot& slot, int layer) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
  const bool wide = hi.x() - lo.x() > kCell || hi.z() - lo.z() > kCell;
  const size_t layerIndex = static_cast<size_t>(layer & 31);
  if (!layers_[layerIndex]) layers_[layerIndex] = std::make_unique<Layer>();
  const uint32_t bucket =
      wide ? 0u : layers_[layerIndex]->findOrAdd(cellOf((lo.x() + hi.x()) * 0.5f), cellOf((lo.z() + hi.z()) * 0.5f));
  const Entry entry{&object, lo.x(), lo.z(), hi.x(), hi.z()};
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
  ++layers_[static_cast<size_t>(slot.layer)]->count;
}

void QueryGrid::remove(btCollisionObject& object, Slot& slot) {
  if (slot.layer < 0) return;
  auto& list = listOf(slot);
  // The last object of the list takes the leaving one's place.
  const Entry last = list.back();
  list[slot.index] = last;
  gridSlotOf(*last.object).index = slot.index;
  list.pop_back();
  --layers_[static_cast<size_t>(slot.layer)]->count;
  (void)object;
  slot = Slot{};
}

}  // namespace tl
