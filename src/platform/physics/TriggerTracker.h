#pragma once
// Who is inside which trigger area, step by step. A pair is a trigger area and another collider
// (possibly a trigger too) that overlap. New pairs get an enter, pairs still there a stay (every
// step), and pairs that ended while both colliders are still active and enabled an exit. Pairs
// that end because a collider was disabled, deactivated or destroyed end silently, and a collider
// that comes back inside gets a new enter. Events go to the enabled, started components of both
// objects, in ascending order of the pair's creation indices. The pairs are kept sorted from
// step to step, so a pair that stays costs a comparison and no bookkeeping.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace tl {

class Collider;

class TriggerTracker {
 public:
  // `overlaps`: this step's pairs; the first of each pair is a trigger area.
  void update(const std::vector<std::pair<Collider*, Collider*>>& overlaps);
  void clear() { inside_.clear(); }
  size_t pairCount() const { return inside_.size(); }

 private:
  struct Pair {
    uint64_t keyA = 0, keyB = 0;  // creation indices, the lower first for two trigger areas
    Ref<Collider> a, b;
    uint32_t aActivation = 0, bActivation = 0;
  };
  // A pair as this step's contact tests found it.
  struct Found {
    uint64_t keyA, keyB;
    Collider *a, *b;
    uint32_t aActivation, bActivation;
  };
  enum class Event { Enter, Stay, Exit };
  static void deliver(const Pair& pair, Event event);
  static void deliverTo(Collider& self, Collider& other, Event event);

  std::vector<Pair> inside_;  // sorted by keys
  // Kept between steps so that a step does not allocate.
  std::vector<Found> found_, sorted_;
  std::vector<std::pair<uint64_t, uint32_t>> order_;
  std::vector<Pair> next_;
  std::vector<Pair> exits_;
  std::vector<std::pair<size_t, Event>> arrivals_;  // enters and stays, as indices into inside_
};

}  // namespace tl
