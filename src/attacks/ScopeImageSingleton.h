#pragma once
// The scope overlay on the HUD: the dark frame and cross-hairs seen while aiming through the
// sniper scope. It shows or hides its image when `ActivateImage` is raised; the sniper post raises
// it as the scope goes up and comes down.
#include "framework/StaticHook.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphics.h"

namespace attacks {

class ScopeImageSingleton final : public tl::Component {
 public:
  std::string_view typeName() const override { return "ScopeImageSingleton"; }

  inline static game::StaticHook<void(bool)> ActivateImage;

  // Level data: the overlay; its object (and with it every part under it) is shown or hidden.
  tl::Ref<tl::Image> image;

  tl::Image* Image() const { return image.tryGet(); }
  void ToggleImage(bool isActive);

 protected:
  void onCreate() override { ActivateImage.reset(); }
  void onStart() override { ActivateImage.add(this, &ScopeImageSingleton::ToggleImage); }
};

}  // namespace attacks
