#pragma once
// Keeps the window at the game's target frame rate (60 frames a second unless the game sets
// another): each frame is given 1/target seconds from its start, and the loop sleeps away what
// is left. A frame that overran starts the next one at once; the lost time is not made up.
#include <chrono>
#include <string>

namespace desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The rate a frame-cap setting names ("30", "60", "120"), or 0 for "none" (no pacing).
  static int capRate(const std::string& cap);
  // The frame length for a target rate; a rate of 0 or below means 60.
  static Clock::duration frameLength(int targetFrameRate);
  // When the frame that started at `start` should end.
  static Clock::time_point deadline(Clock::time_point start, int targetFrameRate) {
    return start + frameLength(targetFrameRate);
  }
  // Sleeps until the frame's deadline (returns at once when it has passed).
  static void waitForEnd(Clock::time_point start, int targetFrameRate);
};

}  // namespace desktop
