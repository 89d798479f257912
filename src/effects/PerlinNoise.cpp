#include "effects/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace effects {

namespace {

// A fixed shuffle of 0..255 made once from a small linear congruential sequence, doubled so that
// lookups need no wrapping.
const std::array<uint8_t, 512>& permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint32_t state = 20270103u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
      std::swap(p[i], p[j]);
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
  }();
  return table;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float lerp(float a, float b, float t) { return a + t * (b - a); }

// The dot product of the offset with one of eight gradient directions.
float gradient(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float perlinNoise(float x, float y) {
  const auto& p = permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
  const float dx = x - fx, dy = y - fy;
  const float u = fade(dx), v = fade(dy);
  const uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  const float value = lerp(lerp(gradient(aa, dx, dy), gradient(ba, dx - 1, dy), u),
                           lerp(gradient(ab, dx, dy - 1), gradient(bb, dx - 1, dy - 1), u), v);
  // The value lies within about [-1, 1]; mapped to [0, 1] and clamped for safety.
  const float mapped = (value + 1) * 0.5f;
  return mapped < 0 ? 0 : (mapped > 1 ? 1 : mapped);
}

}  // namespace effects
