#pragma once
// Where the collision objects of each layer are, for overlap queries: a grid across the ground
// (X and Z) per layer, so that a query on one layer never looks at another's objects. An object
// lives in the cell of its box's centre; objects wider than a cell are kept aside and tested by
// every query of their layer. Cells wrap around every 32 of them, which keeps the grid small on
// any size of level (objects of a wrapped cell are extra candidates that the exact test drops).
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
  static constexpr int kWrap = 32;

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
  struct Layer {
    std::array<std::vector<Entry>, kWrap * kWrap> buckets;
    std::vector<Entry> wide;
    size_t count = 0;
  };
  // Cells are counted in 64 bits and held within +-2^40 (far beyond any level), so that a box
  // of any size, even an infinite one, spans a countable number of them; NaN is cell 0.
  static int64_t cellOf(float x) {
    constexpr double kLimit = 1099511627776.0;
    const double c = std::floor(static_cast<double>(x) / kCell);
    if (!(c == c)) return 0;
    return static_cast<int64_t>(std::clamp(c, -kLimit, kLimit));
  }
  static int wrap(int64_t cell) { return static_cast<int>(((cell % kWrap) + kWrap) % kWrap); }
  std::vector<Entry>& listOf(const Slot& slot);

  std::array<std::unique_ptr<Layer>, 32> layers_;
};

// The slot kept beside every collision object of the physics world.
QueryGrid::Slot& gridSlotOf(btCollisionObject& object);

template <class Visit>
bool QueryGrid::query(const btVector3& lo, const btVector3& hi, uint32_t mask, Visit&& visit) const {
  // An object in a cell reaches at most half a cell beyond it.
  const int64_t x0 = cellOf(lo.x() - kCell * 0.5f), x1 = cellOf(hi.x() + kCell * 0.5f);
  const int64_t z0 = cellOf(lo.z() - kCell * 0.5f), z1 = cellOf(hi.z() + kCell * 0.5f);
  const int64_t spanX = std::min<int64_t>(x1 - x0 + 1, kWrap), spanZ = std::min<int64_t>(z1 - z0 + 1, kWrap);
  auto meets = [&](const Entry& e) {
    return e.loX <= hi.x() && e.hiX >= lo.x() && e.loZ <= hi.z() && e.hiZ >= lo.z();
  };
  for (int layer = 0; layer < 32; ++layer) {
    if (!(mask & (1u << layer)) || !layers_[layer] || layers_[layer]->count == 0) continue;
    const Layer& l = *layers_[layer];
    for (const Entry& e : l.wide)
      if (meets(e) && !visit(e.object)) return false;
    for (int64_t i = 0; i < spanX; ++i) {
      const int bx = wrap(x0 + i) * kWrap;
      for (int64_t k = 0; k < spanZ; ++k)
        for (const Entry& e : l.buckets[static_cast<size_t>(bx + wrap(z0 + k))])
          if (meets(e) && !visit(e.object)) return false;
    }
  }
  return true;
}

}  // namespace tl
