// Dollars, the starter cache, the money backpack and the pick-up sound.
#include <gtest/gtest.h>

#include <limits>

#include "../player/PlayerFixture.h"
#include "economy/AudioPickUpSoundManager.h"
#include "economy/DollarMoving.h"
#include "economy/LevelWallets.h"
#include "economy/MoneyBackPackController.h"
#include "economy/TriggerDollarHandler.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

namespace economy_test {
namespace {

using game::MoneyManager;
using testing_support::kFrame;
using testing_support::loadAndStep;
using tl::Vec3;

// The mover is the only component here, and tests move the object by setting its position. The tag
// decides whether a pick-up accepts it, so it is left to the caller.
tl::GameObject& toucher(tl::Scene& s, const char* tag, const Vec3& at) {
  auto& o = s.createObject(tag);
  o.setTag(tag);
  o.setPosition(at);
  o.addComponent<tl::CharacterMover>();
  return o;
}

// Builds only the trigger sphere; the caller adds the behaviour under test. A null parent puts the
// pick-up at the top of the scene.
tl::GameObject& pickUp(tl::Scene& s, const Vec3& at, tl::GameObject* parent) {
  auto& o = s.createObject("PickUp", parent);
  o.setPosition(at);
  auto& c = o.addComponent<tl::Collider>();
  c.shape = tl::ColliderShape::Sphere;
  c.radius = 0.35f;
  c.isTrigger = true;
  return o;
}

// Twenty dollars at five each make 100, so one that paid twice would push the total past 100 and
// one that was missed would leave it short.
TEST(Dollars, OnlyTheLeaderCollectsThemAndEachCountsFiveOnce) {
  for (const char* tag : {"Player", "PlayerLeader"}) {
    SCOPED_TRACE(tag);
    tl::Engine engine;
    // These references outlive the objects they point to: alive() can still be asked after a
    // collected dollar is destroyed, where a raw pointer would dangle.
    std::vector<tl::Ref<tl::GameObject>> dollars;
    tl::GameObject* who = nullptr;
    loadAndStep(engine, [&](tl::Scene& s) {
      auto& stack = s.createObject("Stack");
      for (int i = 0; i < 20; ++i) {
        auto& d = pickUp(s, Vec3(10, 0.5f, 0), &stack);
        d.addComponent<game::DollarMoving>();
        dollars.emplace_back(&d);
      }
      // Ten units from the stack, so nothing is touched while the level loads.
      who = &toucher(s, tag, Vec3(0));
    });
    who->setPosition(Vec3(10, 0, 0));
    // About one second of frames, enough for all twenty dollars to be taken in and removed before
    // the count.
    engine.run(static_cast<int>(1 / kFrame));
    const bool leader = std::string(tag) == "PlayerLeader";
    EXPECT_EQ(MoneyManager::CountOfMoney(), leader ? 100 : 0);
    int left = 0;
    for (auto& d : dollars) left += d.alive();
    EXPECT_EQ(left, leader ? 0 : 20);
  }
}

// A wallet close to its limit fills up to the limit; it never wraps round to nothing.
TEST(Dollars, AWalletNearItsLimitStaysFullWhenDollarsLand) {
  tl::Engine engine;
  // Two below the limit, so the first dollar of five already has room for only 2. Unchecked, the
  // three dollars would add 15 and overflow the int.
  const int nearlyFull = std::numeric_limits<int>::max() - 2;
  MoneyManager::SetCountOfMoney(nearlyFull);
  tl::GameObject* who = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    for (int i = 0; i < 3; ++i) pickUp(s, Vec3(10, 0.5f, 0), nullptr).addComponent<game::DollarMoving>();
    who = &toucher(s, "PlayerLeader", Vec3(0));
  });
  // Proves that loading left the balance alone, so the final value can come only from the dollars.
  ASSERT_EQ(MoneyManager::CountOfMoney(), nearlyFull);
  who->setPosition(Vec3(10, 0, 0));
  engine.run(static_cast<int>(1 / kFrame));
  EXPECT_EQ(MoneyManager::CountOfMoney(), std::numeric_limits<int>::max());
}

// The two values sit on either side of the limit. With 125 the cache pays 15 dollars and 150 gun
// money, ending at 15 and 275; with 126 it is inactive and both balances stay put. The 0 expected
// in the second pass also needs the first pass's 15 dollars to be gone with its engine.
TEST(StarterCache, IsOfferedUpTo125GunMoneyAndPaysBothWalletsOnce) {
  for (const int guns : {125, 126}) {
    SCOPED_TRACE(guns);
    tl::Engine engine;
    tl::GameObject* cache = nullptr;
    tl::GameObject* leader = nullptr;
    game::GunMoneySystem::SetCountOfGunMoney(guns);
    loadAndStep(engine, [&](tl::Scene& s) {
      cache = &pickUp(s, Vec3(5, 0.5f, 0), nullptr);
      cache->addComponent<game::TriggerDollarHandler>();
      leader = &toucher(s, "PlayerLeader", Vec3(0));
    });
    EXPECT_EQ(cache->activeSelf(), guns <= 125);
    leader->setPosition(Vec3(5, 0, 0));
    engine.run(3);
    // Stepping off and on again makes a second, separate touch. A cache that paid on each entry
    // would end at 30 dollars and 425 gun money.
    leader->setPosition(Vec3(0));
    engine.run(2);
    leader->setPosition(Vec3(5, 0, 0));
    engine.run(10);
    EXPECT_EQ(MoneyManager::CountOfMoney(), guns <= 125 ? 15 : 0);
    EXPECT_EQ(game::GunMoneySystem::CountOfGunMoney(), guns <= 125 ? guns + 150 : guns);
  }
}

// The count is the balance divided by ten, rounded down and capped by the five child packs: 49
// gives 4, and 1000 gives 5 rather than 100. The first step repeats the balance set before
// loading, so it checks the starting state.
TEST(MoneyBackPack, ShowsAPackPerTenDollarsOnTheFrameTheBalanceChanges) {
  tl::Engine engine;
  game::MoneyBackPackController* pack = nullptr;
  MoneyManager::SetCountOfMoney(35);
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& o = s.createObject("MoneyBackPack");
    for (int i = 0; i < 5; ++i) s.createObject("Pack", &o);
    pack = &o.addComponent<game::MoneyBackPackController>();
  });
  const struct {
    int balance, shown;
  } steps[] = {{35, 3}, {9, 0}, {10, 1}, {49, 4}, {1000, 5}, {0, 0}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.balance);
    MoneyManager::SetCountOfMoney(c.balance);
    // A single step, because the packs must follow the balance within that same frame.
    engine.step(kFrame);
    EXPECT_EQ(pack->shownPacks(), c.shown);
  }
}

TEST(PickUpSound, MoneyPlaysOncePerPlaybackAndTheWeaponHookReachesTheNewLevelsManager) {
  tl::Engine engine;
  game::AudioPickUpSoundManager* sounds = nullptr;
  tl::SoundSource* audio = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& cam = s.createObject("MainCamera");
    audio = &cam.addComponent<tl::SoundSource>();
    sounds = &cam.addComponent<game::AudioPickUpSoundManager>();
    sounds->pickupMoneySound.clip = tl::loadSoundClip(player_test::kContent + "/sounds/coin.sound.json");
    sounds->pickupWeaponSound.clip = tl::loadSoundClip(player_test::kContent + "/sounds/gun_pickup.sound.json");
  });
  EXPECT_EQ(game::AudioPickUpSoundManager::audio(), audio);
  // No frame runs between the two calls, so the first playback is still going when the second
  // arrives.
  sounds->PlayPickUpMoneySound();
  sounds->PlayPickUpMoneySound();
  EXPECT_EQ(audio->voices().size(), 1u) << "a second dollar in the same playback stays silent";
  // One second lets the coin sound run out. The source has to be quiet here, or the last check
  // could pass on the money sound instead of the weapon sound.
  engine.run(static_cast<int>(1 / kFrame));
  EXPECT_FALSE(audio->isPlaying());
  game::AudioPickUpSoundManager::PlaySound();
  EXPECT_TRUE(audio->isPlaying()) << "the weapon sound through the static hook";
}

}  // namespace
}  // namespace economy_test
