#pragma once
// One saved value: a 32-bit integer or a float under a case-sensitive key.
#include <cstdint>
#include <cstring>
#include <string>

namespace tl {

enum class PrefType { Int, Float };

struct PrefValue {
  PrefType type = PrefType::Int;
  int32_t i = 0;
  float f = 0;

  static PrefValue ofInt(int32_t v) { return {PrefType::Int, v, 0}; }
  static PrefValue ofFloat(float v) { return {PrefType::Float, 0, v}; }

  // Same type and the same bits: 0.0 and -0.0 differ, a NaN equals itself.
  bool sameAs(const PrefValue& o) const {
    if (type != o.type) return false;
    if (type == PrefType::Int) return i == o.i;
    return std::memcmp(&f, &o.f, sizeof f) == 0;
  }
};

struct PrefEntry {
  std::string key;
  PrefValue value;
};

const char* prefTypeName(PrefType type);
// "42" or the shortest text that reads back as the same float ("0.3", "1e+20", "nan").
std::string prefValueText(const PrefValue& value);

}  // namespace tl
