/*
 * Draws uniform integers and floats from one seeded 64-bit generator; an empty range returns its
 * lower end without advancing the generator.
 */
#include "platform/core/Random.h"

namespace tl {

int Random::range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> dist(a, b - 1);
  return dist(gen_);
}

float Random::range(float a, float b) {
  if (b <= a) return a;
  // 24 bits of randomness mapped onto [0, 1] inclusive.
  uint64_t bits = gen_() >> 40;
  // The divisor is the largest 24-bit value, 16777215, so t can reach exactly 1.
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return a + (b - a) * t;
}

}  // namespace tl
