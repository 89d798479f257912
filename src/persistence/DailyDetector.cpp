#include "persistence/DailyDetector.h"

#include <cmath>

#include "persistence/StoredMoment.h"
#include "platform/core/Clock.h"

namespace game {

double roundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int DailyDetector::GetCurrentDay(int64_t now) {
  const int64_t last = _savable.GetLong(_saveId, now);
  const double days = ticksBetween(last, now) / static_cast<double>(tl::kTicksPerDay);
  // Any two 64-bit moments are at most 2^64 ticks (about 21 million days) apart, so the day
  // count always fits an int.
  return static_cast<int>(roundHalfToEven(days));
}

void DailyDetector::SetCurrentDay(int64_t now) { _savable.SaveLong(_saveId, now); }

}  // namespace game
