#pragma once
// The vehicle upgrade pad's hook: raised with true when the leader starts paying gun money on the
// pad and with false when the leader leaves; the army spawner answers it and switches the pad's
// trigger off once the vehicle position is bought.
#include "framework/StaticHook.h"

namespace tl {
class Collider;
class Image;
class ParticleEffect;
}  // namespace tl

namespace army {

class VehicleCountUpgradeSystem {
 public:
  // (isStarted, the pad's money particles, the pad's fill gauge, the pad's trigger)
  inline static game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*, tl::Collider*)> UpgradeVehicleSystem;
};

}  // namespace army
