/*
 * Describes the gate to the level-data registry; a static flag, set before registering, turns
 * later calls into no-ops.
 */
#include "effects/EffectsTypes.h"

#include "effects/GatesRotator.h"
#include "platform/data/Registry.h"

namespace effects {

void registerEffectsTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  tl::reg::type<GatesRotator>("GatesRotator", "a gate that swings open once this level's count upgrades are all bought")
      .field("angle", &GatesRotator::angle, "degrees about Y the gate turns to");
}

}  // namespace effects
