#pragma once
// The motorbike's engine: it starts silent when the leader mounts, grows louder while a finger
// is on the screen (the leader rides), fades while none is, and stops on leaving the bike.
#include "platform/scene/Component.h"

namespace tl {
class SoundSource;
}

namespace vehicles {

class MotoBikeEngineSound final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MotoBikeEngineSound"; }

  // Level data
  float fadeSoundSpeeed = 1.5f;  // volume change a second
  tl::Ref<tl::SoundSource> bikeEngineSound;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;
};

}  // namespace vehicles
