#pragma once
// Brings the leader back. A killed leader is moved to the dead layer at once (enemies stop seeing
// it); 1.5 s after its object went inactive (its death animation ended) it comes back at the
// level's starting point with its starting hit points, on its own layer again. Lives on an
// object other than the leader, so it keeps running while the leader is inactive.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class AnimationController;
}

namespace player {

class PlayerHealth;

class ResurrectionController : public tl::Component {
 public:
  std::string_view typeName() const override { return "ResurrectionController"; }

  tl::Ref<tl::GameObject> playerChar;
  tl::LayerMask _layerMask;  // the dead leader's layer (the lowest one set; none is "Default")
  float time = 0;
  bool isChangedLayer = false;

  static constexpr float kDelay = 1.5f;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void resurrect(tl::GameObject& leader);
  int deadLayer() const;

  tl::Ref<PlayerHealth> _playerHealth;
  int startHealthPoints = 0;
  tl::Vec3 startPlayerPos{0.0f};
  tl::Ref<tl::AnimationController> _animator;
  int playerLayerMask = 0;
};

}  // namespace player
