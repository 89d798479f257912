/*
 * Keeps each object's entry in a per-layer set of ground cells in step with its broadphase box.
 * Placing an object refreshes its entry where it stands, or takes it out and appends it to another
 * list. Removal fills the gap with the list's last entry. Both rely on the slot kept with the
 * object, which has to name the entry's current list and index.
 */
#include "platform/physics/QueryGrid.h"

#include "platform/physics/PhysicsWorldImpl.h"

namespace tl {

QueryGrid::Slot& gridSlotOf(btCollisionObject& object) {
  return object.getInternalType() == btCollisionObject::CO_RIGID_BODY ? static_cast<BodyObject&>(object).target.slot
                                                                       : static_cast<ColliderObject&>(object).target.slot;
}

std::vector<QueryGrid::Entry>& QueryGrid::listOf(const Slot& slot) {
  Layer& l = *layers_[static_cast<size_t>(slot.layer)];
  return slot.wide ? l.wide : l.buckets[slot.bucket];
}

void QueryGrid::place(btCollisionObject& object, Slot& slot, int layer) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
  const bool wide = hi.x() - lo.x() > kCell || hi.z() - lo.z() > kCell;
  // A box centred at x = -2, z = 5 lies in cells -1 and 1; wrapping turns -1 into 31, so the
  // bucket is 31 * 32 + 1 = 993.
  const uint32_t bucket = wide ? 0u
                               : static_cast<uint32_t>(wrap(cellOf((lo.x() + hi.x()) * 0.5f)) * kWrap +
                                                       wrap(cellOf((lo.z() + hi.z()) * 0.5f)));
  const Entry entry{&object, lo.x(), lo.z(), hi.x(), hi.z()};
  if (slot.layer == (layer & 31) && slot.wide == wide && slot.bucket == bucket) {
    listOf(slot)[slot.index] = entry;
    return;
  }
  remove(object, slot);
  slot.layer = layer & 31;
  slot.wide = wide;
  slot.bucket = bucket;
  if (!layers_[static_cast<size_t>(slot.layer)]) layers_[static_cast<size_t>(slot.layer)] = std::make_unique<Layer>();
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
  // The moved entry's owner must learn its new index, or its next update would overwrite another
  // entry.
  gridSlotOf(*last.object).index = slot.index;
  list.pop_back();
  --layers_[static_cast<size_t>(slot.layer)]->count;
  (void)object;
  slot = Slot{};
}

}  // namespace tl
