#pragma once
// The unit-count upgrade pad's hooks. The pad raises UpgradeSystem with true when the leader
// starts paying on it and with false when the leader leaves; the army spawner answers it. The
// spawner also sets isForCurrentLvlMaxed once the level's rank cap is reached, which the pad,
// the gates and the tutorial hand read.
#include "framework/StaticHook.h"

namespace tl {
class Image;
class ParticleEffect;
}  // namespace tl

namespace army {

class UnitsCountupgradeSystem {
 public:
  // (isStarted, the pad's money particles, the pad's fill gauge)
  inline static game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*)> UpgradeSystem;
  inline static bool isForCurrentLvlMaxed = false;
};

}  // namespace army
