/*
 * Counts each pulse request and, separately, those a device reports as played.
 */
#include "platform/device/Haptics.h"

namespace tl {

void Haptics::play(const HapticPulse& pulse) {
  ++requested_;
  if (device_ && device_(pulse)) ++played_;
}

Haptics& haptics() {
  static Haptics h;
  return h;
}

}  // namespace tl
