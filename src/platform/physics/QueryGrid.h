#pragma once
// Where the collision objects of each layer are, for overlap queries: a grid across the ground
// (X and Z) per layer, so that a query on one layer never looks at another's objects. An object
// lives in the cell of its box's centre; objects wider than a cell are kept aside and tested by
// every query of their layer. Cells are found by their full coordinates in a hash table, so the
// grid holds only the cells that have been used, on a level of any size, and two places never
// share a cell.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tl {

class QueryGrid {
 public:
  static constexpr float kCell = 4.0f;

  // An object's place in the grid.
  struct Slot {
    int layer = -1;  // -1: not in the grid
    bool wide = false;
    uint32_t bucket = 0, index = 0;
  };

  // Puts the object (in the world, its box up to date) on `layer`, or moves it to where it is now.
  void place(btCollisionObject& object, Slot& slot, int layer);
  void remove(btCollisionObject& object, Slot& slot);

  // Calls `visit(object)` for every object on a layer of `mask` that may meet the box from `lo`
  // to `hi`, each once, until it returns false.
  template <class Visit>
  bool query(const btVector3& lo, const btVector3& hi, uint32_t mask, Visit&& visit) const;

 private:
  // An object with its box across the ground, so that most candidates are turned down without
  // touching the object itself.
  struct Entry {
    btCollisionObject* object;
    float loX, loZ, hiX, hiZ;
  };
  // One used cell. Cells stay once made (a level's fighters walk over a bounded ground).
  struct Bucket {
    int64_t x, z;
    std::vector<Entry> entries;
  };
  struct Layer {
    std::vector<Bucket> buckets;
    // Open addressing on the cell coordinates: bucket index + 1, 0 for free. Kept at most half full.
    std::vector<uint32_t> table;
    std::vector<Entry> wide;
    size_t count = 0;
    // The bucket of a cell, or -1.
    int64_t find(int64_t x, int64_t z) const;
    uint32_t findOrAdd(int64_t x, int64_t z);
  };
  // Cells are counted in 64 bits and held within +-2^40 (far beyond any level), so that a box
  // of any size, even an infinite one, spans a countable number of them; NaN is cell 0.
  static int64_t cellOf(float x) {
    constexpr double kLimit = 1099511627776.0;
    const double c = std::floor(static_cast<double>(x) / kCell);
    if (!(c == c)) return 0;
    return static_cast<int64_t>(std::clamp(c, -kLimit, kLimit));
  }
  static uint64_t hashOf(int64_t x, int64_t z) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(z) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 29);
  }
  std::vector<Entry>& listOf(const Slot& slot);

  std::array<std::unique_ptr<Layer>, 32> layers_;
};

inline int64_t QueryGrid::Layer::find(int64_t x, int64_t z) const {
  if (table.empty()) return -1;
  const size_t mask = table.size() - 1;
  for (size_t i = hashOf(x, z) & mask;; i = (i + 1) & mask) {
    const uint32_t at = table[i];
    if (at == 0) return -1;
    const Bucket& b = buckets[at - 1];
    if (b.x == x && b.z == z) return static_cast<int64_t>(at - 1);
  }
}

// The slot kept beside every collision object of the physics world.
QueryGrid::Slot& gridSlotOf(btCollisionObject& object);

template <class Visit>
bool QueryGrid::query(const btVector3& lo, const btVector3& hi, uint32_t mask, Visit&& visit) const {
  // An object in a cell reaches at most half a cell beyond it.
  const int64_t x0 = cellOf(lo.x() - kCell * 0.5f), x1 = cellOf(hi.x() + kCell * 0.5f);
  const int64_t z0 = cellOf(lo.z() - kCell * 0.5f), z1 = cellOf(hi.z() + kCell * 0.5f);
  const uint64_t spanX = static_cast<uint64_t>(x1 - x0 + 1), spanZ = static_cast<uint64_t>(z1 - z0 + 1);
  auto meets = [&](const Entry& e) {
    return e.loX <= hi.x() && e.hiX >= lo.x() && e.loZ <= hi.z() && e.hiZ >= lo.z();
  };
  for (int layer = 0; layer < 32; ++layer) {
    if (!(mask & (1u << layer)) || !layers_[layer] || layers_[layer]->count == 0) continue;
    const Layer& l = *layers_[layer];
    for (const Entry& e : l.wide)
      if (meets(e) && !visit(e.object)) return false;
    const uint64_t used = l.buckets.size();
    if (spanX > used || spanZ > used || spanX * spanZ > used) {
      // A box over more cells than the layer has used: every used cell inside it.
      for (const Bucket& b : l.buckets) {
        if (b.x < x0 || b.x > x1 || b.z < z0 || b.z > z1) continue;
        for (const Entry& e : b.entries)
          if (meets(e) && !visit(e.object)) return false;
      }
      continue;
    }
    for (int64_t x = x0; x <= x1; ++x)
      for (int64_t z = z0; z <= z1; ++z) {
        const int64_t at = l.find(x, z);
        if (at < 0) continue;
        for (const Entry& e : l.buckets[static_cast<size_t>(at)].entries)
          if (meets(e) && !visit(e.object)) return false;
      }
  }
  return true;
}

}  // namespace tl
