/*
 * Swaps a skinned mesh's bone list for same-named bones of another skeleton, gathering the new
 * list first and assigning it last, so that a run stopped by a missing mesh leaves the binding as
 * it was.
 */
#include "player/CopyBones.h"

#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Log.h"

namespace player {

void CopyBones::Test() {
  // Cleared before the checks, so a run that stops early reports no names from the one before.
  unmatched_.clear();
  _currentSkinnedMesh = getComponent<tl::SkinnedMesh>();
  tl::SkinnedMesh* mesh = _currentSkinnedMesh.tryGet();
  tl::SkinnedMesh* target = _targetSkinnedMesh.tryGet();
  if (!mesh || !target) {
    tl::log::warning(gameObject().path() + ": CopyBones: " + (mesh ? "_targetSkinnedMesh is empty" : "no SkinnedMesh here"));
    return;
  }
  const std::vector<tl::Ref<tl::GameObject>>& skeleton = _bones.empty() ? target->bones : _bones;
  std::vector<tl::Ref<tl::GameObject>> matched;
  for (const tl::Ref<tl::GameObject>& own : mesh->bones) {
    const tl::GameObject* bone = own.tryGet();
    // An empty slot has no name to match, so it is dropped without being listed as unmatched.
    if (!bone) continue;
    const tl::Ref<tl::GameObject>* found = nullptr;
    for (const tl::Ref<tl::GameObject>& candidate : skeleton)
      if (candidate && candidate->name() == bone->name()) {
        found = &candidate;
        break;
      }
    if (found) {
      matched.push_back(*found);
    } else {
      unmatched_.push_back(bone->name());
      tl::log::info(gameObject().path() + ": CopyBones: no bone named \"" + bone->name() + "\" in the target skeleton");
    }
  }
  mesh->bones = std::move(matched);
  mesh->rootBone = target->rootBone;
}

}  // namespace player
