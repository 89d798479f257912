#pragma once
// The flag pole of a base level. Until every base is conquered the pole ignores the leader. Once
// the win check lets the flag be used, the HUD arrow and the marker above the pole switch on;
// the leader standing at the pole lowers the enemy cloth 8 units, then raises the player's cloth
// to the top, draining the ring as it goes; the cloth at the top wins the level and the salute
// fireworks go off (again whenever they finish, while the leader stays). Leaving the pole pauses
// the cloth where it is.
#include <string>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tl {
class Image;
class MeshRenderer;
class ParticleEffect;
}  // namespace tl

namespace territory {

class ArrowUIForFlag;

class FlagConquer final : public tl::Component {
 public:
  static constexpr float kLowering = 8;       // the enemy cloth comes down this far
  static constexpr float kSpeed = 9;          // units a second at most
  static constexpr float kRingDrain = 0.6f;   // fill amount a second
  static constexpr float kBottomReached = 0.5f;
  static constexpr float kTopReached = 0.1f;
  static constexpr float kColourTime = 0.1f;
  std::string_view typeName() const override { return "FlagConquer"; }

  // Level data
  tl::Ref<tl::MeshRenderer> flag;
  tl::Ref<tl::Image> ringImage;
  float speedToChangeFlag = 4;  // read by nothing
  tl::Color color{0.16f, 0.42f, 0.85f, 1};
  tl::Ref<tl::GameObject> flagUpPos;
  bool isUp = false;
  tl::Ref<tl::GameObject> tutorialArrow;  // read by nothing
  tl::Ref<tl::GameObject> arrow;
  tl::Ref<tl::ParticleEffect> saluteParticles;

  bool isInside = false;
  bool isAllowedToUseFlag = false;
  bool isActivated = false;
  tl::Vec3 flagBottonPos{0.0f};
  float timeElapsed = 0, timeUpElapsed = 0;  // read by nothing

  // The subscriber of WinConditionController::AllowToUseFlag.
  void CheckFlag();
  ArrowUIForFlag* arrowUI() const { return _arrowUIForFlag.tryGet(); }

  void onTriggerEnter(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine startUp();
  tl::Routine moveFlag();
  void moveFlagStep(float dt);
  void moveCloth(const tl::Vec3& target, float dt);
  void drainRing(float dt);
  void activate();
  void showMarker(bool shown);

  tl::Ref<ArrowUIForFlag> _arrowUIForFlag;
};

}  // namespace territory
