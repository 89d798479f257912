#pragma once
// A zone that switches the leader's aura. When the leader walks in, an "on" zone shows the aura
// and its collider and sets the leader's regeneration to 5 a second; an "off" zone hides both and
// sets it to 25. The setting stays after the leader leaves the zone.
#include "platform/scene/Component.h"

namespace tl {
class Collider;
}

namespace player {

class AuraToggle final : public tl::Component {
 public:
  std::string_view typeName() const override { return "AuraToggle"; }
  static constexpr int kRegenerationAuraOn = 5;
  static constexpr int kRegenerationAuraOff = 25;

  // Level data
  bool isOn = false;

  tl::GameObject* Aura() const { return aura.tryGet(); }

  void onTriggerEnter(tl::Collider& other) override;

 private:
  bool findAura(const tl::GameObject& leader);

  tl::Ref<tl::GameObject> aura;
  tl::Ref<tl::Collider> _collider;
};

}  // namespace player
