#pragma once
// Switches the camera on its object to keep the scene's depth, for the shaders that read it.
#include "platform/scene/Component.h"

namespace tl {
class Camera;
}

namespace effects {

class DepthTextureEnabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "DepthTextureEnabler"; }

 protected:
  void onStart() override;

 private:
  tl::Ref<tl::Camera> cam;
};

}  // namespace effects
