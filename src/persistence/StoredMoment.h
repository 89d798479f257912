#pragma once
// Moments kept by the time services: 100-ns ticks of local time since 0001-01-01.
#include <cstdint>

namespace game {

// to − from in ticks, as a double. Exact for any real gap; a stored value far outside the
// calendar (a damaged file) gives a huge difference instead of an overflow.
inline double ticksBetween(int64_t from, int64_t to) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(to, from, &difference)) return static_cast<double>(difference);
  return static_cast<double>(to) - static_cast<double>(from);
}

}  // namespace game
