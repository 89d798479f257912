#pragma once
// Coins and guns flying to the wallet: whenever the wallet's balance rises, a copy of the icon on
// this object leaves the leader's place on screen and flies into the icon. At most
// kMostInFlight copies fly at once, one leaving every kSpacing seconds at most, so a stack of
// dollars collected in a run streams in rather than flooding the screen.
#include <vector>

#include "platform/scene/Component.h"

namespace tl {
class Image;
}

namespace game {

enum class WalletKind { Money, Guns };

class WalletFlight final : public tl::Component {
 public:
  static constexpr float kFlightSeconds = 0.45f;
  static constexpr float kSpacing = 0.08f;
  static constexpr int kMostInFlight = 8;
  std::string_view typeName() const override { return "WalletFlight"; }

  WalletKind wallet = WalletKind::Money;

  int inFlight() const { return static_cast<int>(flights_.size()); }
  // Icons that have landed since the level started.
  int landed() const { return landed_; }

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  struct Flight {
    tl::Ref<tl::GameObject> token;
    tl::Vec2 from;
    float age = 0;
  };
  int balance() const;
  void launch();
  void fly(float dt);

  tl::Ref<tl::Image> icon_;
  std::vector<Flight> flights_;
  int seen_ = 0;
  int owed_ = 0;  // rises not yet shown
  float sinceLaunch_ = kSpacing;
  int landed_ = 0;
};

}  // namespace game
