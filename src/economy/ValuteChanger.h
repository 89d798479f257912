#pragma once
// The exchanger's pay zone: money for guns. Once the leader lifts the finger inside, 10 money
// leave the wallet every 0.06 s and one gun per step drops from the conveyor onto the stack,
// column after column; leaving the zone stops it. While exchanging, a dollar token flies from the
// leader to the zone every 0.25 s.
#include "framework/StaticHook.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Image;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace game {

class ValuteChanger final : public tl::Component {
 public:
  static constexpr int kMoneyPerGun = 10;
  static constexpr float kStepSeconds = 0.06f;
  static constexpr float kTokenSeconds = 0.25f;
  std::string_view typeName() const override { return "ValuteChanger"; }

  // Level data
  tl::Ref<tl::ParticleEffect> moneySucker;
  tl::Ref<tl::Image> fillUpgradeImage;
  tl::TemplateRef gun;     // the gun put on the stack
  tl::TemplateRef dollar;  // the flying token
  tl::Ref<tl::SoundSource> moneySpendingSound;
  tl::Ref<tl::GameObject> storeGunsPoint;  // the stack; stacked guns become its children
  tl::Ref<tl::GameObject> gunsConveer;     // the conveyor end where each gun is made

  bool isReadyToPress = false;
  bool isUpgrading = false;

  // Starts (true) or stops (false) the exchange; the exchanger raises it itself. Every exchanger
  // of the level hears it; only the one that raised it answers (a raise from elsewhere: the one
  // whose gauge it names).
  static StaticHook<void(bool, tl::Image*)> ExChangeValute;
  void ExchangeMoney(bool isWorking, tl::Image* fillableImage);

  // Where the next gun lands on the stack: height `i` in the column at offset `x`.
  float nextHeight() const { return i; }
  float columnOffset() const { return x; }
  int gunsMade() const { return gunsMade_; }

  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

 private:
  tl::Routine exchange();
  void stackOneGun();
  void sendToken(tl::GameObject& leader);
  static void fade(tl::Image* image, float alpha);
  void raise(bool isWorking);
  inline static const ValuteChanger* raising_ = nullptr;  // the exchanger raising the hook now

  float time = 0;
  tl::RoutineHandle exchangeIenum;
  float i = 0;
  float x = 0;
  int gunsMade_ = 0;
};

}  // namespace game
