#pragma once
// Where the collision objects of each layer are, for overlap queries: a grid across the ground
// (X and Z) per layer, so that a query on one layer never looks at another's objects. An object
// lives in the cell of its box's centre; objects wider than a cell are kept aside and tested by
// every query of their layer. Each layer's grid covers the ground its objects have been on and
// grows when one goes beyond it, so two places never share a cell on a level of any size; an
// object farther out than a grid of kMaxCells would reach is kept aside like a wide one.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tl {

class Collider;

class QueryGrid {
 public:
  static constexpr float kCell = 4.0f;
  static constexpr int64_t kMaxCells = int64_t(1) << 20;  // 4 km across, square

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
  // to `hi`, each once (as its Entry), until it returns false.
  template <class Visit>
  bool query(const btVector3& lo, const btVector3& hi, uint32_t mask, Visit&& visit) const;

  // An object with its box across the ground and what a sphere query asks of it, so that a query
  // reads the object itself only for boxes and meshes that it may meet.
  struct Entry {
    btCollisionObject* object;
    float loX, loZ, hiX, hiZ;
    Collider* collider;  // nullptr: a body with no collider shape
    uint64_t order;      // the collider's creation index
    bool trigger;
    // Spheres and capsules: their centre, and the capsule's axis, half length and radius.
    bool round, capsule;
    btVector3 centre, axis;
    btScalar radius, halfLength;
  };

 private:
  struct Layer {
    // Cells x0 .. x0 + width - 1 across X, z0 .. z0 + depth - 1 across Z, row by row along X.
    int64_t x0 = 0, z0 = 0, width = 0, depth = 0;
    std::vector<std::vector<Entry>> cells;
    std::vector<Entry> wide;
    size_t count = 0;
    bool covers(int64_t x, int64_t z) const { return x >= x0 && x < x0 + width && z >= z0 && z < z0 + depth; }
    uint32_t cellIndex(int64_t x, int64_t z) const { return static_cast<uint32_t>((x - x0) * depth + (z - z0)); }
    // Grows the grid to take in cell (x, z); false when it would grow past kMaxCells.
    bool growTo(int64_t x, int64_t z);
  };
  // Cells are counted in 64 bits and held within +-2^40 (far beyond any level), so that a box
  // of any size, even an infinite one, spans a countable number of them; NaN is cell 0.
  static int64_t cellOf(float x) {
    constexpr double kLimit = 1099511627776.0;
    const double c = std::floor(static_cast<double>(x) / kCell);
    if (!(c == c)) return 0;
    return static_cast<int64_t>(std::clamp(c, -kLimit, kLimit));
  }
  std::vector<Entry>& listOf(const Slot& slot);

  std::array<std::unique_ptr<Layer>, 32> layers_;
};

// The slot kept beside every collision object of the physics world.
QueryGrid::Slot& gridSlotOf(btCollisionObject& object);

template <class Visit>
bool QueryGrid::query(const btVector3& lo, const btVector3& hi, uint32_t mask, Visit&& visit) const {
  // An object in a cell reaches at most half a cell beyond it.
  const int64_t qx0 = cellOf(lo.x() - kCell * 0.5f), qx1 = cellOf(hi.x() + kCell * 0.5f);
  const int64_t qz0 = cellOf(lo.z() - kCell * 0.5f), qz1 = cellOf(hi.z() + kCell * 0.5f);
  auto meets = [&](const Entry& e) {
    return e.loX <= hi.x() && e.hiX >= lo.x() && e.loZ <= hi.z() && e.hiZ >= lo.z();
  };
  for (int layer = 0; layer < 32; ++layer) {
    if (!(mask & (1u << layer)) || !layers_[layer] || layers_[layer]->count == 0) continue;
    const Layer& l = *layers_[layer];
    for (const Entry& e : l.wide)
      if (meets(e) && !visit(e)) return false;
    const int64_t x0 = std::max(qx0, l.x0), x1 = std::min(qx1, l.x0 + l.width - 1);
    const int64_t z0 = std::max(qz0, l.z0), z1 = std::min(qz1, l.z0 + l.depth - 1);
    for (int64_t x = x0; x <= x1; ++x) {
      const size_t row = static_cast<size_t>((x - l.x0) * l.depth);
      for (int64_t z = z0; z <= z1; ++z)
        for (const Entry& e : l.cells[row + static_cast<size_t>(z - l.z0)])
          if (meets(e) && !visit(e)) return false;
    }
  }
  return true;
}

}  // namespace tl
