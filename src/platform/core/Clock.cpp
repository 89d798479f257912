/*
 * Converts calendar dates to ticks and reads the system clock as local time on the same scale.
 * Dates are turned into a day count first, with years starting in March so that the leap day falls
 * last. No field is range-checked.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace tl {

namespace {
// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Algorithm on 400-year eras, counted from 0000-03-01.
  y -= m <= 2;
  // Rounds down for negative years too, so the year within the era stays in 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before the month, counted from March: April is month 1 and gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysSince0000_03_01 = era * 146097 + static_cast<int64_t>(doe);
  // 0001-01-01 is 306 days after 0000-03-01.
  return daysSince0000_03_01 - 306;
}
}  // namespace

int64_t ticksFromDate(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
  return seconds * kTicksPerSecond;
}

double ticksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
int64_t secondsToTicks(double seconds) { return static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)); }

int64_t RealClock::nowTicks() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  int64_t unixEpochTicks = ticksFromDate(1970, 1, 1);
  // One microsecond is ten ticks.
  int64_t sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
  return unixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace tl
