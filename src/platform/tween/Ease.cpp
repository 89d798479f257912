/*
 * Turns linear progress into eased progress with one formula per curve, and looks curves up by
 * name. Progress is clamped first, so a caller's overshoot gives the end value.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tl {

float evaluateEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutElastic: {
      // The formula misses the ends slightly, giving about 0.00008 at 0, so both are returned
      // exactly. Its two halves meet at 0.5.
      if (t <= 0 || t >= 1) return t;
      constexpr float c = 2 * pi / 4.5f;
      if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
      return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InFlash: {
      constexpr float rise = 0.2f;
      if (t >= rise) return 1;
      // At t = 0.1, s is 0.5 and the result 0.25.
      float s = t / rise;
      return s * s;
    }
  }
  return t;
}

// The match is exact and case-sensitive.
std::optional<Ease> easeFromName(const std::string& name) {
  static const std::pair<const char*, Ease> names[] = {
      {"outQuad", Ease::OutQuad},   {"linear", Ease::Linear},           {"inSine", Ease::InSine},
      {"outCubic", Ease::OutCubic}, {"inOutElastic", Ease::InOutElastic}, {"inFlash", Ease::InFlash},
  };
  for (auto& [n, e] : names)
    if (name == n) return e;
  return std::nullopt;
}

}  // namespace tl
