/*
 * Registers the aura, animation and bone-binding components with the level-data registry. Plain
 * members are bound by pointer. Two members of AnimationTypeSetter need work on assignment and
 * take another way: the animation set goes through callbacks that load a file, and the speed
 * through a property whose setter clamps it.
 */
#include "player/AuraTypes.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/data/Registry.h"
#include "player/AnimationTypeSetter.h"
#include "player/AnimatorOverrider.h"
#include "player/AuraBuff.h"
#include "player/AuraBuffDisabler.h"
#include "player/AuraToggle.h"
#include "player/BuffCircleAnimator.h"
#include "player/CopyBones.h"

namespace player {

void registerAuraTypes() {
  using tl::reg::type;
  // The 5 and 25 in the help text repeat AuraToggle's constants and have to be changed together
  // with them.
  type<AuraToggle>("AuraToggle", "a zone that switches the leader's aura on or off, and the leader's regeneration with it")
      .field("isOn", &AuraToggle::isOn, "shows the aura (regeneration 5), otherwise hides it (regeneration 25)");
  // With the default 15 percent, an interval of 1 s becomes 1 - 1 * 15 / 100 = 0.85 s.
  type<AuraBuff>("AuraBuff", "an army unit firing faster inside the leader's aura during the attack")
      .field("addedSpeedAttackPercent", &AuraBuff::addedSpeedAttackPercent, "share of the interval taken off, in percent")
      .field("starBuff", &AuraBuff::starBuff, "the marker shown over the unit while buffed");
  // It has no fields to set, but AuraToggle finds the aura by searching for this component under
  // the leader.
  type<AuraBuffDisabler>("AuraBuffDisabler", "the holder of the leader's aura (its first child), kept upright");
  type<BuffCircleAnimator>("BuffCircleAnimator", "the aura circle's slow pulse of its renderer's alpha");
  type<AnimatorOverrider>("AnimatorOverrider", "swaps the clips of the character's animation controller");
  type<AnimationTypeSetter>("AnimationTypeSetter", "the animation set and speed a character (or a weapon model) starts with")
      .field("_animatorOverrider", &AnimationTypeSetter::_animatorOverrider, "the character's overrider")
      .asset(
          "_animatorOverrideController", "animation clips", [](const AnimationTypeSetter& a) { return a.animationsFile; },
          [](AnimationTypeSetter& a, const std::string& path, const std::string& file) {
            // The path is stored for the getter above, while loading uses the file argument. An
            // empty file gives a null set, which AnimatorOverrider::SetAnimations treats as
            // keeping the current clips.
            a.animationsFile = path;
            a._animatorOverrideController = file.empty() ? nullptr : tl::loadAnimationSet(file);
          },
          [](const AnimationTypeSetter& from, AnimationTypeSetter& to) {
            // Copying the shared_ptr lets both components use one loaded set, so nothing is read
            // from disk again.
            to.animationsFile = from.animationsFile;
            to._animatorOverrideController = from._animatorOverrideController;
          },
          "the animation set to play (*.clips.json)")
      .property("animSpeedControl", &AnimationTypeSetter::AnimSpeedControl, &AnimationTypeSetter::setAnimSpeedControl,
                "the controller's \"animSpeed\", 0.5 to 2 (clamped)");
  type<tl::SkinnedMesh>("SkinnedMesh", "the skeleton binding of a character mesh: its bones and root bone")
      .field("bones", &tl::SkinnedMesh::bones, "bone objects in binding order")
      .field("rootBone", &tl::SkinnedMesh::rootBone, "the skeleton's root");
  type<CopyBones>("CopyBones", "authoring: rebinds this mesh's bones by name to the target mesh's skeleton")
      .field("_targetSkinnedMesh", &CopyBones::_targetSkinnedMesh, "the mesh whose skeleton is the target")
      .field("_bones", &CopyBones::_bones, "the target skeleton's bones (the target mesh's own when empty)")
      .op("Test", &CopyBones::Test);
}

}  // namespace player
