#pragma once
// The game's haptic pulse: a light impact when the player has haptics on (the settings panel's
// switch). The game plays one on a hit the leader takes, a completed purchase, a barracks
// taken, a win and a loss.
namespace game {

class HapticHandler {
 public:
  static void SmallHaptic();
};

}  // namespace game
