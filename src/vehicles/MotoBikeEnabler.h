#pragma once
// The motorbike's mount and dismount areas. Walking into the mount area (at the bike's spot)
// puts the leader on the bike: the bike rides under the leader, the leader moves at 12 and turns
// at 15, and its hit points grow by the bike's own (`motoBikeHP`), shown by the bike bar above
// it. Walking into the dismount area (at the home) parks the bike at its spot again and puts the
// leader back on foot at 900 hit points. Once damage has used up the bike's hit points the bike
// explodes, goes back to its spot hidden and its re-buy zone opens.
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Collider;
class SoundSource;
}  // namespace tl

namespace facilities {
class MotoBikeReBuy;
}

namespace player {
class CharacterMovement;
class PlayerHealth;
}  // namespace player

namespace vehicles {

class BikeHealthBar;
class MotoBikeEngineSound;

class MotoBikeEnabler final : public tl::Component {
 public:
  std::string_view typeName() const override { return "MotoBikeEnabler"; }

  static constexpr float kRidingSpeed = 12.0f;
  static constexpr float kRidingRotateSpeed = 15.0f;
  static constexpr float kFootSpeed = 8.5f;
  static constexpr float kFootRotateSpeed = 25.0f;
  static constexpr int kFootHealth = 900;
  static constexpr tl::Vec3 kSeat{0, 0.45f, 0};
  static constexpr tl::Vec3 kSeatEuler{0, 270, 0};
  static constexpr float kEffectLife = 1.0f;  // seconds a made effect stays, at least

  // Level data
  tl::Ref<tl::GameObject> bike;
  bool isGoingToBase = false;  // the dismount area
  tl::Ref<tl::SoundSource> explosionSound;
  tl::TemplateRef _particleSystem;  // the explosion
  tl::TemplateRef poofEffect;       // mounting and dismounting
  int motoBikeHP = 1000;
  tl::Ref<facilities::MotoBikeReBuy> _motoBikeReBuy;  // the re-buy zone that brings this bike back (level data)
  tl::Ref<BikeHealthBar> _bikeHealthBar;  // the leader's bike bar when empty

  // The leader's hit points just before mounting; the bike is used up below them.
  int BaseHealth() const { return baseHealth; }
  bool IsEntered() const { return isEntered; }
  // The bike rides under the leader.
  bool IsRidden() const;

  void onTriggerEnter(tl::Collider& other) override;

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void mount(tl::GameObject& leader);
  void dismount(tl::GameObject& leader);
  void explode(tl::GameObject& bikeObject);
  void takeHealth(tl::GameObject& leader);
  void takeBar(tl::GameObject& leader);
  void showBar(bool shown);
  void setOnBike(bool onBike);
  void setFootSpeed();
  void park(tl::GameObject& bikeObject);
  void makeEffect(const tl::TemplateRef& effect, const tl::Vec3& at);
  facilities::MotoBikeReBuy* rebuyZone();

  tl::Ref<player::CharacterMovement> characterMovement;
  tl::Ref<player::PlayerHealth> _playerHealth;
  tl::Ref<MotoBikeEngineSound> _motoBikeEngineSound;
  int baseHealth = 0;
  bool isEntered = false;
  tl::Vec3 startPos{0};
  tl::Quat startRot{1, 0, 0, 0};
};

}  // namespace vehicles
