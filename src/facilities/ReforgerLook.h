#pragma once
// The reforging machine's look, shared by the feed zone and the second animator: the carried
// object (blank and reforged models as children) riding the path points through the press, the
// press stroke with its sparks, the puff at the end and the scrolling belt.
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace tl {
class MeshRenderer;
class ParticleEffect;
}  // namespace tl

namespace facilities::reforger_look {

struct Machine {
  tl::Ref<tl::GameObject> weaponsParent;
  tl::Ref<tl::GameObject> pressHand;
  std::vector<tl::Ref<tl::GameObject>> points;  // 0 start, 1 and 2 into the press, 3 and 4 out
  std::vector<tl::Ref<tl::GameObject>> weapons;  // 0 the blank, n the model of weapon level n
  tl::Ref<tl::ParticleEffect> sparks;
  tl::Ref<tl::ParticleEffect> poof;
};

inline constexpr float kPressDepth = 0.3f;

std::vector<tl::Ref<tl::GameObject>> childrenOf(const tl::Ref<tl::GameObject>& parent);
// Shows weapons[index] alone.
void showOnly(const Machine& m, int index);
// Puts the carried object at the start, looking along the belt.
void reset(const Machine& m);
// The press goes down (after `delay`), sparks, shows the model of `weaponLvl` and comes back up.
void press(const Machine& m, int weaponLvl, float delay);
// The whole run: into the press, the stroke, out; `done` when the last turn ends (after the puff
// and the reset).
void play(const Machine& m, int weaponLvl, std::function<void()> done);
// The belt's texture offset.
void scrollBelt(tl::MeshRenderer* belt, float y);

}  // namespace facilities::reforger_look
