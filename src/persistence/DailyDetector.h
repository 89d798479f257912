#pragma once
// Counts whole days since a stored moment (100-ns ticks of local time in the save store).
#include <cstdint>

#include "persistence/SavableAPI.h"

namespace game {

class DailyDetector {
 public:
  // The save store must outlive the detector.
  DailyDetector(SavableAPI& savable, uint16_t saveId) : _savable(savable), _saveId(saveId) {}

  // Days from the stored moment to `now` (ticks), to the nearest whole day with halves going to
  // the even day. With no stored moment, `now` is stored and the answer is 0.
  int GetCurrentDay(int64_t now);
  void SetCurrentDay(int64_t now);

 private:
  SavableAPI& _savable;
  uint16_t _saveId;
};

// Rounds to the nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4).
double roundHalfToEven(double value);

}  // namespace game
