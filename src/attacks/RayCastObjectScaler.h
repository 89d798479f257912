#pragma once
// A prop that gets out of the way of the view: while it stands between the main camera and its
// target (the leader unless the level names another), its shown parts shrink to nothing over 1 s;
// when the view is clear again they grow back to their authored sizes. Its collider keeps its
// size, so it blocks as before while hidden.
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace attacks {

class RayCastObjectScaler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "RayCastObjectScaler"; }

  static constexpr float kTweenSeconds = 1;

  // Level data
  tl::LayerMask _layerMask;  // kept for the level data: the view is tested against the drawn boxes
  tl::Ref<tl::GameObject> target;

  bool IsHidden() const { return isHidden; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  bool blocksView();
  void scaleTo(bool hidden);

  tl::Ref<tl::GameObject> camera;
  std::vector<std::pair<tl::Ref<tl::GameObject>, tl::Vec3>> parts;  // the shown parts and their sizes
  std::vector<tl::Bounds> boxes;
  bool isHidden = false;
};

}  // namespace attacks
