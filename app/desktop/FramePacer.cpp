/*
 * Turns a target rate into a frame length and sleeps until that long after the frame's start.
 */
#include "FramePacer.h"

#include <thread>

namespace desktop {

FramePacer::Clock::duration FramePacer::frameLength(int targetFrameRate) {
  int rate = targetFrameRate > 0 ? targetFrameRate : 60;
  // The cast truncates to whole clock ticks.
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

void FramePacer::waitForEnd(Clock::time_point start, int targetFrameRate) {
  std::this_thread::sleep_until(deadline(start, targetFrameRate));
}

}  // namespace desktop
