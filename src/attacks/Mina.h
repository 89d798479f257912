#pragma once
// A mine. The first time the leader steps on it, its light blinks for half a second (five 0.1 s
// swings to `color`); then it blows up: the leader takes 1000 if still within 4 units, the mine
// disappears and its explosion plays. Nothing else sets it off, and a spent mine stays spent.
#include "platform/core/Color.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Collider;
class MeshRenderer;
class SoundSource;
}  // namespace tl

namespace attacks {

class Mina final : public tl::Component {
 public:
  std::string_view typeName() const override { return "Mina"; }

  static constexpr int kDamage = 1000;
  static constexpr float kReach = 4;
  static constexpr float kBlinkSwing = 0.1f;
  static constexpr int kBlinkSwings = 5;
  static constexpr float kBlastScale = 1.25f;

  // Level data
  tl::TemplateRef _particleSystem;  // the explosion effect
  tl::Ref<tl::SoundSource> _audioSource;
  tl::Ref<tl::MeshRenderer> _meshRenderer;  // the light; hidden with the mine when it blows
  tl::Color color{1, 0, 0, 1};

  bool IsExplosed() const { return isExplosed; }
  bool IsBlown() const { return isBlown; }

  void onTriggerEnter(tl::Collider& other) override;

 private:
  void blowUp();

  bool isExplosed = false;
  bool isBlown = false;
  tl::Ref<tl::GameObject> leader;
};

}  // namespace attacks
