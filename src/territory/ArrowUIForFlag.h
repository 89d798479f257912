#pragma once
// The HUD arrow that leads the leader to the flag once the flag can be used. While the flag pole
// is in view the arrow hides; otherwise it stands on the screen 6 units from the leader on the
// side of the flag, its tail toward the flag (the arrow image points along its down direction).
#include <array>

#include "framework/StaticHook.h"
#include "platform/core/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Camera;
class Collider;
class Image;
class MeshRenderer;
class Rect;
}  // namespace tl

namespace territory {

class ArrowUIForFlag final : public tl::Component {
 public:
  static constexpr float kDistanceFromLeader = 6;
  std::string_view typeName() const override { return "ArrowUIForFlag"; }

  // Raised by nothing in the game; a hook for the flag objects, empty until someone subscribes.
  static game::StaticHook<void(tl::GameObject*)> GetFlagObjects;

  // Level data: the flag pole to point at (the flag sets it again when it starts).
  tl::Ref<tl::GameObject> flag;
  // Level data; read by nothing.
  tl::Ref<tl::GameObject> obj;

  tl::GameObject* Flag() const { return flag.tryGet(); }
  // Takes the pole's renderer and collider anew, so a flag given after start is followed too.
  void setFlag(tl::GameObject* pole);

  tl::Vec2 arrowNewPos{0.0f};
  bool imageShown() const;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void takeFlagParts();

  tl::Ref<tl::GameObject> player;
  tl::Ref<tl::Rect> _rectTransformArrow;
  tl::Ref<tl::MeshRenderer> flagRenderer;
  tl::Ref<tl::Image> _renderer;
  tl::Ref<tl::Collider> objCollider;
  tl::Ref<tl::Camera> cam;
  tl::FrustumPlanes planes{};
};

}  // namespace territory
