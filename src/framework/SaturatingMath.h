#pragma once
// Arithmetic on money, costs, counts and progress that holds at the ends of the int range
// instead of overflowing: a wallet at its limit stays full, a cost at its floor stays there.
#include <cstdint>
#include <limits>

namespace game {

inline int saturated(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
inline int addSat(int a, int b) { return saturated(static_cast<int64_t>(a) + b); }
inline int subSat(int a, int b) { return saturated(static_cast<int64_t>(a) - b); }
inline int mulSat(int64_t a, int64_t b) {
  // Operands within the int range: the product fits 64 bits.
  return saturated(saturated(a) * static_cast<int64_t>(saturated(b)));
}

}  // namespace game
