#pragma once
// An authoring operation run from the level editor: rebinds a character mesh to another
// skeleton. Each bone of the mesh's own binding, in order, is replaced by the first bone of
// `_bones` with the same name; bones without a match are logged and left out; the root bone
// becomes the target mesh's root bone.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tl {
class SkinnedMesh;
}

namespace player {

class CopyBones final : public tl::Component {
 public:
  std::string_view typeName() const override { return "CopyBones"; }

  // Level data
  tl::Ref<tl::SkinnedMesh> _targetSkinnedMesh;
  // The target skeleton's bones; the target mesh's own bones when empty.
  std::vector<tl::Ref<tl::GameObject>> _bones;

  void Test();
  // Names of the bones the last rebinding found no match for, in binding order.
  const std::vector<std::string>& Unmatched() const { return unmatched_; }

 private:
  tl::Ref<tl::SkinnedMesh> _currentSkinnedMesh;
  std::vector<std::string> unmatched_;
};

}  // namespace player
