/*
 * Turns a frame-cap setting into a rate and sleeps until a deadline counted from the frame's
 * start.
 */
#include "FramePacer.h"

#include <thread>

namespace desktop {

int FramePacer::capRate(const std::string& cap) {
  if (cap == "30") return 30;
  if (cap == "120") return 120;
  if (cap == "none") return 0;
  return 60;
}

FramePacer::Clock::duration FramePacer::frameLength(int targetFrameRate) {
  int rate = targetFrameRate > 0 ? targetFrameRate : 60;
  // A rate of 60 gives about 16.7 ms; integer 1 / 60 would be 0.
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

void FramePacer::waitForEnd(Clock::time_point start, int targetFrameRate) {
  std::this_thread::sleep_until(deadline(start, targetFrameRate));
}

}  // namespace desktop
