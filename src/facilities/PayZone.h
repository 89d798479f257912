#pragma once
// The pay-to-unlock mechanic, shared by every pay zone. The leader walks into the zone's trigger
// area and lifts the finger (a touch release, or letting go of every key and the mouse) while
// inside; from then on a payment run moves the zone's wallet into the purchase one step at a time
// (each step waits 2 / cost seconds, so at most one step a frame), the gauge grows and a token
// flies from the leader into the zone every interval. Leaving the area pauses the run with its
// progress kept; the next release inside resumes it. When the remaining cost reaches 0 the
// facility opens.
//
// A member of the family is its row of differences (`PayZoneRow`): the wallet, the price, the
// saved keys, the gate, the token; and its own gate test, opened look and completion.
#include <string>

#include "facilities/FacilitySettings.h"
#include "framework/ArmyRank.h"
#include "framework/StaticHook.h"
#include "persistence/Keys.h"
#include "platform/data/Values.h"
#include "platform/scene/Component.h"

namespace tl {
class Collider;
class Image;
class Label;
class ParticleEffect;
class SoundSource;
}  // namespace tl

namespace facilities {

enum class Wallet { Money, GunMoney };

// The static hook of a hooked member (`BuyCar` and its like): (working, particles, gauge).
using ZoneHook = game::StaticHook<void(bool, tl::ParticleEffect*, tl::Image*)>;

// How a token reaches the zone: flying from above the leader, or first carried on the leader's
// back.
enum class TokenFlight { Flying, Carried };

// One saved key of a zone, taken from the key catalogue: a fixed key, or the prefix of one the
// zone's id completes (pubID, sniperID). An empty one is not saved.
template <class Fixed, class Prefix>
struct ZoneKey {
  const char* text = "";
  bool perInstance = false;
  constexpr ZoneKey() = default;
  constexpr ZoneKey(Fixed key) : text(key.name) {}
  constexpr ZoneKey(Prefix key) : text(key.prefix), perInstance(true) {}
};
using ZoneFloatKey = ZoneKey<keys::FloatKey, keys::FloatKeyPrefix>;
using ZoneIntKey = ZoneKey<keys::IntKey, keys::IntKeyPrefix>;

// The differences of one member, in the order of its row of the facility table.
struct PayZoneRow {
  Wallet wallet = Wallet::GunMoney;
  int HousesCostManagerScriptableObject::*cost = nullptr;
  // Saved keys of the fill value, the remaining cost and the opened flag.
  ZoneFloatKey fillKey;
  ZoneIntKey remainingKey;
  ZoneIntKey openedKey;
  bool readsBack = false;        // starts from its saved values instead of closed at full cost
  bool needsPub = false;         // gated in every frame no pub has been bought in this load
  bool regatesWhileGated = false;  // re-evaluates its gate every frame while gated
  bool particles = true;           // has money-sucker particles
  TokenFlight flight = TokenFlight::Flying;
  float tokenInterval = 0.25f;
  bool tokenSound = true;
  float fixedStepWait = 0;  // seconds per step; 0: 2 / cost
};

class PayZone : public tl::Component {
 public:
  static constexpr float kTokenFlight = 0.75f;
  static constexpr float kTokenDelay = 0.1f;

  // Level data (every member)
  tl::Ref<tl::Image> fillUpgradeImage;
  tl::Ref<tl::Image> buyImage;
  tl::Ref<tl::Image> lockIcon;
  tl::Ref<tl::Label> requiredMoneyText;
  tl::TemplateRef token;  // the flying dollar or gun
  tl::Ref<tl::ParticleEffect> moneySucker;
  tl::Ref<tl::SoundSource> audio;
  tl::Ref<tl::SoundSource> moneySpendingSound;
  tl::SettingsRef<HousesCostManagerScriptableObject> _housesCostManagerScriptableObject;
  int speedMoneyTaking = 1;
  int rankLvlUnlock = 0;

  virtual const PayZoneRow& row() const = 0;

  // Starts (isWorking) or pauses the payment run of this zone. Only the zone the leader stands
  // in answers: a raise from another zone of the same class, whose gauge is not this one's,
  // changes nothing here.
  void BuyBase(bool isWorking, tl::ParticleEffect* moneyParticles, tl::Image* fillableImage);
  // Evaluates the gate: open shows the buy marker and hides the lock; closed hides the buy marker.
  void CheckAvailableBuying();
  // The opened (true) or closed look of the facility.
  virtual void UnLockBuilding(bool isIOpened) = 0;

  // Saved state: each set writes its key at once (where the member has one).
  float CurrentFillImage() const { return fillValue; }
  void SetCurrentFillImage(float value);
  int RequiredMoneyForUpgrade() const { return requiredMoneyForUpgrade; }
  void SetRequiredMoneyForUpgrade(int value);
  int Opened() const { return opened; }
  void SetOpened(int value);

  // Run-time state
  bool IsReadyToPress() const { return isReadyToPress; }
  bool IsUpgrading() const { return isUpgrading; }
  bool IsBoughtHouse() const { return isBoughtHouse; }
  bool IsLockedUpgrading() const { return isLockedUpgrading; }
  bool IsPaying() const { return paying_; }
  int CostOfHouse() const { return costOfHouse; }

  int walletBalance() const;
  void setWalletBalance(int value) const;

  void onTriggerStay(tl::Collider& other) override;
  void onTriggerExit(tl::Collider& other) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // --- what members change
  // The saved keys' suffix (pubID, sniperID).
  virtual int keyId() const { return 0; }
  // The price, from the cost asset.
  virtual int fullCost() const;
  // The gate's verdict (members without a gate are always open).
  virtual bool gateOpen() { return true; }
  // Starts or pauses the run on a release or on leaving: members with a static hook raise it.
  virtual void raise(bool isWorking) { BuyBase(isWorking, particles(), fillUpgradeImage.tryGet()); }
  // What the purchase does besides isBoughtHouse and the opened flag.
  virtual void complete() = 0;
  // Runs first in every frame; false ends the frame (the pubs' own rules).
  virtual bool beforeFrame() { return true; }
  // Creation and start extras, after the shared part.
  virtual void created() {}
  virtual void started() {}

  // --- shared helpers for members
  // A hooked member resets its hook on creation, joins it at start and raises it.
  void joinHook(ZoneHook& hook) {
    hook.add(this, [this](bool w, tl::ParticleEffect* p, tl::Image* i) { BuyBase(w, p, i); });
  }
  void raiseHook(const ZoneHook& hook, bool isWorking) { hook(isWorking, particles(), fillUpgradeImage.tryGet()); }
  tl::ParticleEffect* particles() const { return row().particles ? moneySucker.tryGet() : nullptr; }
  void setZoneActive(bool active) { gameObject().setActive(active); }
  void setGated(bool gated);  // lock and buy markers as a gate verdict sets them
  void showLockOnly();        // buy marker hidden, lock marker shown, gated
  void showRemaining();
  void playAudio();
  void setBought() { isBoughtHouse = true; }
  // Stops the payment run (if any) and every routine; the zone waits for the leader again.
  void stopPaying();
  // Back to closed at the full cost with an empty gauge, saved.
  void resetToFullCost();
  static void show(const tl::Ref<tl::GameObject>& object, bool shown);
  // The army rank count of the spawner on the root of this zone's hierarchy (0 without one).
  int rankCount() const;
  bool rankGateOpen() const { return rankCount() > rankLvlUnlock - 2; }
  // The build index of the level this zone is in.
  int buildIndex() const;

  tl::Ref<game::ArmyRankSource> _spawnController;
  int costOfHouse = 0;
  bool isReadyToPress = false;
  bool isUpgrading = false;
  bool isBoughtHouse = false;
  bool isLockedUpgrading = false;

 private:
  tl::Routine WaitToUpgradeSpeed(tl::Ref<tl::ParticleEffect> moneyParticles, tl::Ref<tl::Image> fillableImage);
  void step(tl::Image* fillableImage);
  void sendToken(tl::GameObject& leader);
  template <class Fixed, class Prefix>
  std::string keyOf(const ZoneKey<Fixed, Prefix>& key) const {
    if (!*key.text) return {};
    return key.perInstance ? keys::keyFor(key.text, keyId()) : std::string(key.text);
  }

  float time = 0;
  float fillValue = 0;
  int requiredMoneyForUpgrade = 0;
  int opened = 0;
  tl::RoutineHandle run_;
  bool paying_ = false;
  float suckerRate_ = 0;
};

}  // namespace facilities
