#pragma once
// Haptic pulses. The game asks for a pulse; the front end plays it on whatever device it has
// (the window plays a gamepad's rumble) and nothing happens where there is none, as in headless
// runs. Every request is counted, played or not.
#include <functional>

namespace tl {

struct HapticPulse {
  float strength = 0;  // 0..1
  int milliseconds = 0;
};

class Haptics {
 public:
  // A short, light pulse.
  static constexpr HapticPulse kLightImpact{0.35f, 60};

  void lightImpact() { play(kLightImpact); }
  void play(const HapticPulse& pulse);
  // The front end's player; it answers whether a device played the pulse. None: nothing plays.
  void setDevice(std::function<bool(const HapticPulse&)> device) { device_ = std::move(device); }

  int requested() const { return requested_; }
  int played() const { return played_; }
  void resetCounts() { requested_ = played_ = 0; }

 private:
  std::function<bool(const HapticPulse&)> device_;
  int requested_ = 0;
  int played_ = 0;
};

// The process-wide haptics.
Haptics& haptics();

}  // namespace tl
