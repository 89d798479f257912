#pragma once
// The shot of a fighter with muzzle flashes, shared by the army's units and the bases' guards.
#include <vector>

#include "platform/data/Values.h"
#include "platform/scene/Ref.h"

namespace tl {
class GameObject;
class ParticleEffect;
}  // namespace tl

namespace game {

// One bullet and a tracer from every muzzle flash, flying at its own height to above the target's position for
// `flight` seconds, and destroyed when it lands (hidden bullets kept under their shooter would
// pile up with every shot). With `skipHiddenGuns` a flash whose gun is hidden (a gun the fighter
// does not hold) fires nothing.
void fireBullets(tl::GameObject& shooter, const tl::TemplateRef& projectile,
                 const std::vector<tl::Ref<tl::ParticleEffect>>& flashes, const tl::GameObject& target, float flight,
                 bool skipHiddenGuns);

// Plays every muzzle flash there is.
void playFlashes(const std::vector<tl::Ref<tl::ParticleEffect>>& flashes);
// Plays the flashes of the guns shown (a fighter holds one of its guns at a time).
void playShownFlashes(const std::vector<tl::Ref<tl::ParticleEffect>>& flashes);

}  // namespace game
