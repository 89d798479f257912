#pragma once
// Durations reported by the screens: whole seconds of local-clock ticks, to the nearest second
// with halves going to the even second (59.5 gives 60, 60.5 gives 60).
#include <cmath>
#include <cstdint>

#include "platform/core/Clock.h"

namespace game {

inline int roundedSeconds(int64_t ticks) {
  const double seconds = tl::ticksToSeconds(ticks);
  double whole = std::floor(seconds);
  const double fraction = seconds - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1;
  return static_cast<int>(whole);
}

}  // namespace game
