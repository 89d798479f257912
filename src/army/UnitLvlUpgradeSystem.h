#pragma once
// The unit-level upgrade pad's hook: raised with true when the leader starts paying gun money on
// the pad and with false when the leader leaves; the army spawner answers it.
#include "framework/StaticHook.h"

namespace tl {
class Image;
class ParticleEffect;
}  // namespace tl

namespace army {

class UnitLvlUpgradeSystem {
 public:
  // (isWorking, the pad's money particles, the pad's fill gauge)
  inline static game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*)> UpgradeUnitLvl;
};

}  // namespace army
