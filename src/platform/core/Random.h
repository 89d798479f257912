#pragma once
// The seeded random source. Integer ranges exclude the upper end, float ranges include it.
#include <cstdint>
#include <random>

namespace tl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void reseed(uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [a, b); a when the range is empty.
  int range(int a, int b);
  // Uniform float in [a, b].
  float range(float a, float b);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace tl
