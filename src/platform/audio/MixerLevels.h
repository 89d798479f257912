#pragma once
// The player's loudness over everything the mixer plays: a master level, one for effects and one
// for music (sources marked `music`), each 0..1, and mute. The front end's mixer multiplies every
// voice by the gain of its kind.
namespace tl {

struct MixerLevels {
  float master = 1;
  float effects = 1;
  float music = 1;
  bool mute = false;

  float gain(bool isMusic) const;
};

// The process-wide levels the mixer reads.
MixerLevels& mixerLevels();

}  // namespace tl
