#pragma once
// The local clock: local date and time, as 100-nanosecond ticks since 0001-01-01 00:00:00.
// Play uses the real clock; headless runs and tests use a manual clock that starts at a fixed
// moment and advances with unscaled game time, so every run is repeatable.
#include <cstdint>

namespace tl {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Ticks of a local calendar date and time (proleptic Gregorian).
int64_t ticksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
double ticksToSeconds(int64_t ticks);
int64_t secondsToTicks(double seconds);

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual int64_t nowTicks() const = 0;
  double nowSeconds() const { return ticksToSeconds(nowTicks()); }
};

class RealClock final : public LocalClock {
 public:
  int64_t nowTicks() const override;
};

class ManualClock final : public LocalClock {
 public:
  // Headless runs start at 2026-01-01 12:00:00.
  static int64_t defaultStart() { return ticksFromDate(2026, 1, 1, 12, 0, 0); }

  explicit ManualClock(int64_t startTicks = defaultStart()) : ticks_(startTicks) {}
  int64_t nowTicks() const override { return ticks_; }
  void set(int64_t ticks) { ticks_ = ticks; }
  void advanceSeconds(double seconds) { ticks_ += secondsToTicks(seconds); }

 private:
  int64_t ticks_;
};

}  // namespace tl
