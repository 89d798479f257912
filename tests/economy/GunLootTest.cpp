// Dropped guns, barrel guns, the gun backpack, the chest and the barrels.
#include <gtest/gtest.h>

#include "LootFixture.h"
#include "economy/BarrelEnabler.h"
#include "economy/BarrelGunDrop.h"
#include "economy/BarrelRotator.h"
#include "economy/BarrelSystemActivator.h"
#include "economy/ChestGunsHandler.h"
#include "economy/GunBackPackController.h"
#include "economy/GunLootController.h"
#include "economy/LevelWallets.h"
#include "economy/LootGates.h"
#include "economy/MoneyBackPackController.h"
#include "framework/SavedState.h"
#include "platform/physics/Body.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "game/GameRegistration.h"
#include "platform/ui/Graphics.h"
#include "territory/ConquerBaseContoller.h"
#include "ui/UIManager.h"

namespace economy_test {
namespace {

using game::GunMoneySystem;
using player_test::kPlayerLayer;
using testing_support::kFrame;
using testing_support::loadAndStep;
using tl::Vec3;

// Rounds to the nearest whole frame. A plain cast would drop a frame whenever the division lands
// just under a whole number: 71.9999 would become 71, while adding 0.5 first gives 72. Meant for
// durations that are not negative.
int frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

void trigger(tl::GameObject& o, float radius) {
  auto& c = o.addComponent<tl::Collider>();
  c.shape = tl::ColliderShape::Sphere;
  c.radius = radius;
  c.isTrigger = true;
}

// A gang bandit carrying its gun: a hidden model, shown when it drops.
struct Fighter {
  // Call build inside a scene builder. Its pointers belong to that scene, and loot becomes invalid
  // once the gun has been taken and destroyed.
  tl::GameObject* body = nullptr;
  player::PlayerHealth* health = nullptr;
  game::GunLootController* loot = nullptr;
  tl::GameObject* model = nullptr;

  void build(tl::Scene& s, const Vec3& at) {
    body = &s.createObject("Bandit");
    body->setTag("Player");
    body->setLayer(kPlayerLayer);
    body->setPosition(at);
    health = &body->addComponent<player::PlayerHealth>();
    // Ten points, so that one TakeDamage(10) kills and triggers the drop.
    health->healthPoints = 10;
    auto& gun = s.createObject("GunLoot", body);
    gun.setLocalPosition(Vec3(0, 1, 0));
    trigger(gun, 0.5f);
    loot = &gun.addComponent<game::GunLootController>();
    loot->scaleValue = 1;
    // The mask holds one bit per layer, so shifting 1 by the layer number selects the players'
    // layer alone.
    loot->_layerMask.bits = 1u << kPlayerLayer;
    model = &s.createObject("Model", &gun);
    // Hidden from the start, so an active model later proves that the gun was dropped.
    model->setActive(false);
    loot->gun = model;
  }
};

TEST(GunLoot, AGunLandingWithinThreeUnitsFliesToTheLeaderAndOneFartherWaitsForItsTouch) {
  const struct {
    float leaderDistance;
    bool takenOnLanding;
  } cases[] = {{2, true}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaderDistance);
    tl::Engine engine;
    Fighter f;
    tl::GameObject* leader = nullptr;
    tl::GameObject* bandit = nullptr;
    loadAndStep(engine, [&](tl::Scene& s) {
      f.build(s, Vec3(0));
      leader = &walker(s, "PlayerLeader", Vec3(c.leaderDistance, 0, 0));
      bandit = &walker(s, "Player", Vec3(-10, 0, 0));
    });
    // Near the leader the gun destroys itself after landing. Only this reference may be asked
    // about it then; f.loot would dangle.
    tl::Ref<tl::GameObject> gun(&f.loot->gameObject());
    f.health->TakeDamage(10);
    f.health->TakeDamage(10);  // a second killing hit drops nothing more
    EXPECT_TRUE(f.model->activeSelf());
    EXPECT_EQ(gun->parent(), nullptr) << "the gun leaves the dying fighter";
    EXPECT_FALSE(f.loot->isLootable) << "not while it is still in the air";
    // 1.2 seconds cover the fall and, in the near case, the flight to the leader as well.
    engine.run(frames(1.2f));
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), c.takenOnLanding ? 15 : 0);
    if (c.takenOnLanding) {
      EXPECT_FALSE(gun.alive());
      continue;
    }
    EXPECT_TRUE(f.loot->landed());
    EXPECT_TRUE(f.loot->isLootable);
    // One unit below the gun, the same offset at which the fighter carried it. The bandit goes
    // first, while the gun is still there to be refused.
    bandit->setPosition(gun->position() - Vec3(0, 1, 0));
    engine.run(10);
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 0) << "a gang bandit takes no gun";
    leader->setPosition(gun->position() - Vec3(0, 1, 0));
    engine.run(20);
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 15);
    EXPECT_FALSE(gun.alive());
  }
}

TEST(GunLoot, TheLeaderDropsNoGunWhenItFalls) {
  tl::Engine engine;
  Fighter f;
  loadAndStep(engine, [&](tl::Scene& s) {
    f.build(s, Vec3(0));
    // build tags the body as an ordinary bandit, so the leader's tag has to be set after it.
    f.body->setTag("PlayerLeader");
  });
  f.health->TakeDamage(10);
  engine.run(frames(1.2f));
  EXPECT_FALSE(f.model->activeSelf());
  // The gun still hangs on the body, whereas a bandit's gun would have lost its parent by now.
  EXPECT_EQ(f.loot->gameObject().parent(), f.body);
}

TEST(GunBackPack, ShowsAModelPerFiveGunMoneyAndSitsForwardWhileNoMoneyPackShows) {
  tl::Engine engine;
  game::GunBackPackController* guns = nullptr;
  // Set before the scene loads, so the first check covers the pack's starting state and not its
  // reaction to a change.
  GunMoneySystem::SetCountOfGunMoney(23);
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& leader = s.createObject("Leader");
    auto& packs = s.createObject("MoneyBackPack", &leader);
    for (int i = 0; i < 5; ++i) s.createObject("Pack", &packs);
    packs.addComponent<game::MoneyBackPackController>();
    auto& back = s.createObject("GunBackPack", &leader);
    back.setLocalPosition(Vec3(0, 1.2f, -0.6f));
    for (int i = 0; i < 10; ++i) s.createObject("Gun", &back);
    guns = &back.addComponent<game::GunBackPackController>();
    guns->moneyBackPack = &packs;
  });
  EXPECT_EQ(guns->shownGuns(), 4);
  const struct {
    int gunMoney, money, shown;
    bool besidePacks;
  } steps[] = {{23, 0, 4, false}, {4, 10, 0, true}, {5, 9, 1, false}, {49, 35, 9, true}, {1000, 0, 10, false}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.gunMoney);
    GunMoneySystem::SetCountOfGunMoney(c.gunMoney);
    game::MoneyManager::SetCountOfMoney(c.money);
    engine.run(2);  // the packs change in one frame, the guns follow them in the next at the latest
    EXPECT_EQ(guns->shownGuns(), c.shown);
    const Vec3 at = guns->gameObject().localPosition();
    // The pack keeps its authored z of -0.6 while money packs show and moves 0.4 forward to -0.2
    // when there are none.
    EXPECT_FLOAT_EQ(at.z, c.besidePacks ? -0.6f : -0.2f);
  }
}

// A level scene with the chest zone at the origin and the leader away from it.
struct ChestScene {
  tl::Engine engine;
  game::ChestGunsHandler* chest = nullptr;
  tl::GameObject* model = nullptr;
  tl::GameObject* hint = nullptr;
  tl::ParticleEffect* glow = nullptr;
  tl::Label* label = nullptr;
  tl::GameObject* leader = nullptr;

  // `pubBought`: a pub purchase of this load, as pub 0's completing in the level's first frame.
  void load(int buildIndex, bool pubBought = false) {
    // The builder captures this and is stored in the engine's build list, so the ChestScene must
    // not be moved or copied after load.
    auto build = [this](tl::Scene& s) {
      auto& zone = s.createObject("Chest");
      auto& c = zone.addComponent<tl::Collider>();
      c.size = Vec3(3, 2, 3);
      c.isTrigger = true;
      chest = &zone.addComponent<game::ChestGunsHandler>();
      model = &s.createObject("ChestModel", &zone);
      hint = &s.createObject("Hint", &zone);
      auto& g = s.createObject("Glow", &zone).addComponent<tl::ParticleEffect>();
      // Kept from playing by itself, so isPlaying tells what the chest decided.
      g.playOnAwake = false;
      glow = &g;
      label = &s.createObject("Label", &zone).addComponent<tl::Label>();
      chest->chest = model;
      chest->textForSavingGuns = hint;
      chest->glow = glow;
      chest->gunsNumber = label;
      leader = &walker(s, "PlayerLeader", Vec3(10, 0, 0));
    };
    std::vector<tl::SceneEntry> list;
    // The chest looks at the build index, so the list is padded with the same scene up to the
    // wanted one: an index of 3 creates Level0 to Level3 and loads the last.
    for (int i = 0; i <= buildIndex; ++i) list.push_back({"Level" + std::to_string(i), build});
    engine.setBuildList(list);
    engine.loadScene(buildIndex);
    engine.step(kFrame);
    // The flag describes the current load, so it is set after loadScene and the first step. The
    // two frames that follow give the chest time to react to it.
    if (pubBought) game::loot_gates::setPubBoughtInThisLoad(true);
    engine.run(2);
  }
  void enter() {
    leader->setPosition(Vec3(0));
    // Two frames for the trigger to report the leader; leave waits the same time for the exit.
    engine.run(2);
  }
  void leave() {
    leader->setPosition(Vec3(10, 0, 0));
    engine.run(2);
  }
  void lift() {
    tl::Input::of(engine).pointerDown({540, 900});
    engine.step(kFrame);
    tl::Input::of(engine).pointerUp();
    engine.step(kFrame);
  }
  // The default of -1 keeps a count that was never saved apart from a saved 0.
  int saved() { return game::savedState().get(keys::PlayerCountGunsInChest, -1); }
};

TEST(Chest, StoresTwentyOfThirtyFiveGunsInAboutTwoSecondsAfterTheFingerIsLifted) {
  ChestScene c;
  c.load(3, /*pubBought=*/true);
  EXPECT_TRUE(c.model->activeSelf());
  EXPECT_TRUE(c.hint->activeSelf());
  GunMoneySystem::SetCountOfGunMoney(35);
  c.enter();
  c.engine.run(30);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 35) << "nothing moves before the finger is lifted";
  c.lift();
  c.engine.run(frames(1.5f));
  // Guns go in one by one, at roughly a tenth of a second each, so after 1.5 seconds the chest
  // must be partly filled. At 2.4 seconds in all it has reached its 20, and 15 of the 35 stay in
  // the wallet.
  EXPECT_GT(c.chest->GunMoneyInChest(), 10);
  EXPECT_LT(c.chest->GunMoneyInChest(), 20);
  c.engine.run(frames(0.9f));
  EXPECT_EQ(c.chest->GunMoneyInChest(), 20);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 15);
  EXPECT_EQ(c.saved(), 20);
  EXPECT_EQ(c.label->text, "20/20");
  c.engine.run(60);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 15) << "a full chest takes no more";
}

TEST(Chest, LeavingStopsTheStoring) {
  ChestScene c;
  c.load(4, /*pubBought=*/true);
  GunMoneySystem::SetCountOfGunMoney(35);
  c.enter();
  c.lift();
  c.engine.run(frames(0.5f));
  c.leave();
  const int stored = c.chest->GunMoneyInChest();
  EXPECT_GT(stored, 0);
  c.engine.run(60);
  EXPECT_EQ(c.chest->GunMoneyInChest(), stored);
  // A gun is either in the wallet or in the chest, so stopping halfway may neither lose nor double
  // one.
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney() + stored, 35);
}

TEST(Chest, GunsFromThePreviousLevelGoToTheWalletOnTheFirstEntryAndStoringStartsOnALaterOne) {
  ChestScene c;
  // Saved before the load, because these 12 guns stand for what an earlier level left in the
  // chest.
  game::savedState().set(keys::PlayerCountGunsInChest, 12);
  c.load(3, /*pubBought=*/true);
  EXPECT_TRUE(c.chest->isChestWithMoney());
  EXPECT_TRUE(c.glow->isPlaying());
  EXPECT_FALSE(c.hint->activeSelf());
  EXPECT_EQ(c.label->text, "12/20");
  c.enter();
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 12);
  // The saved count is cleared as the wallet is paid, otherwise the same 12 guns could be
  // collected again.
  EXPECT_EQ(c.saved(), 0);
  EXPECT_FALSE(c.glow->isPlaying());
  EXPECT_TRUE(c.hint->activeSelf());
  c.lift();
  c.engine.run(30);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 12) << "the entry that emptied the chest stores nothing";
  // Storing needs a fresh entry: the leader has to go out and come back before a lift fills the
  // chest.
  c.leave();
  c.enter();
  c.lift();
  c.engine.run(frames(0.55f));
  // About five guns in 0.55 seconds, with one either way for frame timing. The sum of 12 in the
  // last check holds whatever the exact number.
  EXPECT_GE(c.chest->GunMoneyInChest(), 4);
  EXPECT_LE(c.chest->GunMoneyInChest(), 6);
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney() + c.chest->GunMoneyInChest(), 12);
}

TEST(Chest, IsNeverShownBelowBuildIndexThreeAndElsewhereOnlyAfterAPubPurchase) {
  for (const int index : {1, 2}) {
    SCOPED_TRACE(index);
    ChestScene c;
    // Five guns in the chest and ten in the wallet make both directions visible: a payout would
    // raise the wallet above 10, and storing would change the saved 5.
    game::savedState().set(keys::PlayerCountGunsInChest, 5);
    c.load(index, /*pubBought=*/true);
    GunMoneySystem::SetCountOfGunMoney(10);
    c.engine.run(30);
    EXPECT_FALSE(c.model->activeSelf());
    EXPECT_FALSE(c.hint->activeSelf());
    c.enter();
    c.lift();
    c.engine.run(60);
    EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 10);
    EXPECT_EQ(c.saved(), 5);
  }
  // The second half uses index 3, where only the purchase is lacking: the chest stays hidden for
  // 30 frames and appears once the flag is set.
  ChestScene c;
  c.load(3);
  c.engine.run(30);
  EXPECT_FALSE(c.model->activeSelf());
  game::loot_gates::setPubBoughtInThisLoad(true);
  c.engine.run(2);
  EXPECT_TRUE(c.model->activeSelf());
}

TEST(Barrel, AConqueredBaseShowsItsBarrelOnlyWhileItsActivatorIsLootable) {
  for (const bool lootable : {true, false}) {
    SCOPED_TRACE(lootable);
    tl::Engine engine;
    territory::ConquerBaseContoller* base = nullptr;
    tl::GameObject* group = nullptr;
    loadAndStep(engine, [&](tl::Scene& s) {
      auto& b = s.createObject("Base");
      auto& guards = s.createObject("Guards");  // empty, but the base falls only when told (no Game state here)
      base = &b.addComponent<territory::ConquerBaseContoller>();
      base->enemyParent = &guards;
      group = &s.createObject("BarrelGroup");
      group->setActive(false);
      auto& a = s.createObject("Activator").addComponent<game::BarrelSystemActivator>();
      a._conquerBaseContoller = base;
      a.barrel = group;
      a.isLootable = lootable;
    });
    engine.run(10);
    EXPECT_FALSE(group->activeSelf());
    // Sets the conquest directly, without a fight. A single step must then be enough for the
    // activator to show the barrel, or to leave it hidden when it is not lootable.
    base->setIsConquered(true);
    engine.step(kFrame);
    EXPECT_EQ(group->activeSelf(), lootable);
  }
}

TEST(Barrel, RollsTowardTheLeaderAndBurstsIntoGunsWorthTheirAmount) {
  tl::Engine engine;
  const tl::TemplateRef gunRef = contentTemplate("BarrelGun");
  tl::GameObject* leader = nullptr;
  game::BarrelRotator* barrel = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    auto& group = s.createObject("BarrelGroup");
    auto& enabler = s.createObject("Enabler", &group);
    enabler.setPosition(Vec3(0, 0, 0));
    auto& c = enabler.addComponent<tl::Collider>();
    c.size = Vec3(4, 2, 4);
    c.isTrigger = true;
    auto& b = s.createObject("Barrel", &group);
    b.setPosition(Vec3(0, 0.5f, 20));
    // The barrel starts inactive, so finding it active later means that the leader's step into the
    // enabler's trigger released it.
    b.setActive(false);
    b.addComponent<tl::Body>().isKinematic = true;
    b.addComponent<tl::MeshRenderer>();
    barrel = &b.addComponent<game::BarrelRotator>();
    barrel->gun = gunRef;
    barrel->numberOfGuns = 6;
    barrel->speed = 4;
    barrel->timeToBlow = 2.5f;
    enabler.addComponent<game::BarrelEnabler>()._barrelRotator = barrel;
    leader = &walker(s, "PlayerLeader", Vec3(-30, 0, 0));
  });
  leader->setPosition(Vec3(0));
  engine.run(2);
  ASSERT_TRUE(barrel->gameObject().activeSelf());
  EXPECT_EQ(barrel->Target(), leader);
  leader->setPosition(Vec3(0, 0, 3));  // it goes on rolling where it first aimed
  engine.run(frames(1.0f));
  const Vec3 dir = barrel->rollingDirection();
  EXPECT_NEAR(dir.z, -1, 0.05f);
  // At speed 4 the barrel should be near z = 16 after a second; 17 leaves room for the start of
  // the roll.
  EXPECT_LT(barrel->gameObject().position().z, 20 - 3.0f);
  EXPECT_FALSE(barrel->burst());
  // Together with the first second this makes 2.6, just past the timeToBlow of 2.5.
  engine.run(frames(1.6f));
  ASSERT_TRUE(barrel->burst());
  EXPECT_FALSE(barrel->enabled());
  // The burst only switches off the rotator and the renderer. The object itself stays, so its
  // position can still be read below.
  EXPECT_FALSE(barrel->getComponent<tl::MeshRenderer>()->enabled());
  const float burstZ = barrel->gameObject().position().z;
  // About 2.4 seconds of rolling at speed 4 cover 9.6 units, which puts the burst near z = 10.4,
  // give or take 0.5.
  EXPECT_NEAR(burstZ, 20 - 4 * 2.4f, 0.5f);
  std::vector<tl::Ref<tl::GameObject>> guns;
  for (auto* g : engine.scene().findObjectsOfType<game::BarrelGunDrop>()) guns.emplace_back(&g->gameObject());
  ASSERT_EQ(guns.size(), 6u);
  engine.run(frames(1.2f));
  for (auto& g : guns) {
    // Walking to one gun can also draw in others nearby, so a gun may already be gone or taken
    // when its turn comes. alive() has to be asked first, as a destroyed gun has no component to
    // look up.
    if (!g.alive() || g->getComponent<game::BarrelGunDrop>()->taken()) continue;
    const Vec3 at = g->position();
    EXPECT_LE(std::abs(at.x), 3.01f);
    // The guns scatter up to 3 units sideways and none lands nearer to the leader than the burst,
    // since the barrel was rolling towards smaller z.
    EXPECT_GE(at.z, burstZ - 0.01f);
    leader->setPosition(Vec3(at.x, 0, at.z));
    engine.run(15);
  }
  engine.run(15);
  // Six guns at 15 each give 90, whether a gun was walked onto or flew to the leader.
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 6 * 15);
}

TEST(Barrel, AGunStillLyingWhenTheLevelIsWonJumpsToTheLeaderAndCountsButIsOnlyHidden) {
  tl::Engine engine;
  tl::GameObject* leader = nullptr;
  game::BarrelGunDrop* gun = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    player_test::Arena arena;
    arena.build(s, false);
    leader = arena.leader;
    // Twenty units away, far outside the reach at which a landed gun flies to the leader, so it is
    // still lying when the level ends.
    leader->setPosition(Vec3(20, 0, 0));
    auto& g = s.createObject("BarrelGun");
    trigger(g, 0.4f);
    gun = &g.addComponent<game::BarrelGunDrop>();
    gun->scaleValue = 1;
  });
  engine.run(frames(1.2f));
  ASSERT_TRUE(gun->isLootable);
  // The state is set directly, so the gun's reaction is tested without winning a level.
  game::UIManager::currentState = game::UIManager::GameState::LevelComplete;
  engine.step(kFrame);
  EXPECT_TRUE(gun->isNearPlayer);
  engine.run(frames(1.5f));
  EXPECT_EQ(GunMoneySystem::CountOfGunMoney(), 15);
  // The gun is switched off and not destroyed, which is why its pointer may still be used here and
  // in the next check.
  EXPECT_FALSE(gun->gameObject().activeSelf());
  // The flight ends one unit above the leader's origin, not at its feet.
  EXPECT_NEAR(glm::length(gun->gameObject().position() - (leader->position() + Vec3(0, 1, 0))), 0, 0.05f);
}

}  // namespace
}  // namespace economy_test
