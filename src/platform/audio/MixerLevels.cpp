/*
 * Turns the levels into one factor per voice, clamping each so that no setting can amplify.
 */
#include "platform/audio/MixerLevels.h"

#include <algorithm>

namespace tl {

float MixerLevels::gain(bool isMusic) const {
  if (mute) return 0;
  return std::clamp(master, 0.0f, 1.0f) * std::clamp(isMusic ? music : effects, 0.0f, 1.0f);
}

MixerLevels& mixerLevels() {
  static MixerLevels levels;
  return levels;
}

}  // namespace tl
