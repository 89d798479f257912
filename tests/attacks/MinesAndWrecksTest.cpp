// Mines, vehicle debris, the machine gun left behind and the props that get out of the view, on
// shipped levels.
#include "army/UpgradeLevelFixture.h"
#include "attacks/MaximPulemetStatusManager.h"
#include "attacks/Mina.h"
#include "attacks/ObjectExplosioner.h"
#include "attacks/RayCastObjectScaler.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "player/EnemyHealth.h"
#include "player/PlayerHealth.h"

namespace {

using army_test::Level;

struct MineField {
  Level l{3};
  tl::GameObject& mine = l.at("MineField/Mine0");
  attacks::Mina& mina = *mine.getComponent<attacks::Mina>();
  player::PlayerHealth& health = *l.leader->getComponent<player::PlayerHealth>();
  // The checkpoint's guards stand within range of the field: out of the way, so that every hit
  // point the leader loses is the mine's.
  MineField() { l.scene->destroy(*l.scene->findObject("Enemies")); }

  void stepOn() {
    l.leader->setPosition(mine.position());
    l.engine.run(2);
  }
  int drawnParts() const {
    int n = 0;
    for (tl::MeshRenderer* r : mine.getComponentsInChildren<tl::MeshRenderer>()) n += r->enabled() ? 1 : 0;
    return n;
  }
};

TEST(Mines, ALeaderWhoStaysOnABlinkingMineTakes1000AfterHalfASecond) {
  MineField f;
  const int hp = f.health.HealthPoints();
  f.stepOn();
  EXPECT_TRUE(f.mina.IsExplosed());
  f.l.run(0.3f);
  EXPECT_FALSE(f.mina.IsBlown()) << "still blinking";
  EXPECT_EQ(f.health.HealthPoints(), hp);
  f.l.run(0.3f);
  EXPECT_TRUE(f.mina.IsBlown());
  EXPECT_EQ(f.health.HealthPoints(), hp - attacks::Mina::kDamage);
  EXPECT_EQ(f.drawnParts(), 0) << "the mine is gone";
  const tl::Color light = f.l.at("MineField/Mine0/Light").getComponent<tl::MeshRenderer>()->materials()[0]->color();
  EXPECT_NEAR(light.r, f.mina.color.r, 1e-3f) << "the blink ends on the blink colour";
  EXPECT_NEAR(light.g, f.mina.color.g, 1e-3f);
}

TEST(Mines, ALeaderWhoRunsOffEscapesAndASpentMineDoesNothing) {
  MineField f;
  const int hp = f.health.HealthPoints();
  f.stepOn();
  f.l.leader->setPosition(f.mine.position() + tl::Vec3(attacks::Mina::kReach + 0.5f, 0, 0));
  f.l.run(0.6f);
  EXPECT_TRUE(f.mina.IsBlown()) << "it still goes off";
  EXPECT_EQ(f.health.HealthPoints(), hp);
  EXPECT_EQ(f.drawnParts(), 0);
  f.stepOn();
  f.l.run(1);
  EXPECT_EQ(f.health.HealthPoints(), hp) << "a spent mine";
}

// Every mine field of the shipped levels: each mine goes off under the leader, and level 9's lie
// in the fortress's yard.
TEST(Mines, EveryMineOfEveryFieldGoesOffUnderTheLeader) {
  for (int level : {3, 6, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Level l(level);
    l.scene->destroy(*l.scene->findObject("Enemies"));
    auto& health = *l.leader->getComponent<player::PlayerHealth>();
    std::vector<attacks::Mina*> mines = l.at("MineField").getComponentsInChildren<attacks::Mina>();
    ASSERT_GE(mines.size(), 3u);
    for (attacks::Mina* m : mines) {
      SCOPED_TRACE(m->gameObject().name());
      health.setHealthPoints(5000);  // so that no blast kills the leader
      l.leader->setPosition(m->gameObject().position());
      l.run(0.7f);
      EXPECT_TRUE(m->IsBlown());
      EXPECT_EQ(health.HealthPoints(), 5000 - attacks::Mina::kDamage);
      l.leader->setPosition({30, 0, -30});
      l.run(0.1f);
    }
    if (level == 9) {
      const tl::Vec3 fortress = l.at("Bases/B4_Fortress").position();
      for (attacks::Mina* m : mines) {
        const tl::Vec3 p = m->gameObject().position();
        EXPECT_LT(glm::distance(p, fortress), 16.0f) << m->gameObject().name() << " in the fortress's yard";
        EXPECT_LT(p.x, fortress.x - 5) << "west of the house, off the way in";
      }
    }
  }
}

TEST(Wrecks, EveryPieceOfADeadTankFliesOffOnce) {
  Level l(3);
  tl::GameObject& tank = l.at("Enemies/GuardPost_B2/Guards/Tank");
  std::vector<attacks::ObjectExplosioner*> pieces = tank.getComponentsInChildren<attacks::ObjectExplosioner>();
  ASSERT_EQ(pieces.size(), 4u);
  std::vector<tl::Vec3> before;
  for (auto* p : pieces) before.push_back(p->gameObject().position());
  l.run(0.2f);
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i]->IsDone()) << "the tank lives";
    EXPECT_TRUE(pieces[i]->getComponent<tl::Collider>()->isTrigger);
  }
  tank.getComponent<player::EnemyHealth>()->TakeDamage(100000);
  l.run(0.5f);
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto* p = pieces[i];
    EXPECT_TRUE(p->IsDone());
    EXPECT_EQ(p->gameObject().parent(), nullptr) << "off the wreck";
    EXPECT_FALSE(p->getComponent<tl::Body>()->isKinematic);
    EXPECT_FALSE(p->getComponent<tl::Collider>()->isTrigger);
    EXPECT_GT(glm::distance(p->gameObject().position(), before[i]), 0.2f) << "piece " << i << " flew off";
  }
  l.run(2);  // the wreck is cleared away, the pieces lie where they fell
  for (auto* p : pieces) EXPECT_TRUE(p->IsDone());
}

TEST(Wrecks, TheMachineGunStaysWhenItsGunnerFalls) {
  Level l(2);
  auto guns = l.scene->findObjectsOfType<attacks::MaximPulemetStatusManager>();
  ASSERT_FALSE(guns.empty());
  tl::GameObject& gun = guns.front()->gameObject();
  tl::Ref<tl::GameObject> gunRef(&gun);
  tl::GameObject* gunner = gun.parent();
  const tl::Vec3 where = gun.position();
  gunner->getComponent<player::EnemyHealth>()->TakeDamage(100000);
  l.run(6);  // the gunner's body plays its death and is removed
  ASSERT_TRUE(gunRef) << "the gun is still in the level";
  EXPECT_EQ(gun.parent(), nullptr);
  EXPECT_NEAR(glm::distance(gun.position(), where), 0.0f, 1e-3f);
}

TEST(Props, TheHomeBuildingShrinksWhileItHidesTheLeaderAndComesBackAfter) {
  Level l(1);
  tl::GameObject& hq = l.at("PlayerHQ");
  auto& scaler = *hq.getComponent<attacks::RayCastObjectScaler>();
  tl::GameObject& models = l.at("PlayerHQ/BuildingModels");
  const tl::Vec3 authored = models.localScale();
  // Just behind the house as the camera looks (it looks north from above and behind the leader).
  l.leader->setPosition(hq.position() + tl::Vec3(0, 0, 2.8f));
  l.run(2);
  EXPECT_TRUE(scaler.IsHidden());
  EXPECT_LT(glm::length(models.localScale()), 0.05f);
  l.leader->setPosition(hq.position() + tl::Vec3(0, 0, 14));
  l.run(2);
  EXPECT_FALSE(scaler.IsHidden());
  EXPECT_NEAR(glm::distance(models.localScale(), authored), 0.0f, 1e-3f) << "back to its authored size";
}

// The houses, trees and cranes of the towns shrink away too: a house on a main street of an early,
// a middle and a late town, a tree and a crane on the quay, each with the leader just behind it
// (north, as the camera looks) and then in front.
TEST(Props, TheTownsHousesTreesAndCranesShrinkWhileTheyHideTheLeaderAndComeBackAfter) {
  const std::pair<int, const char*> houses[] = {{1, "Town/Tenement"}, {6, "Town/FishMarket"}, {9, "Town/Kiosk"},
                                                {2, "Town/Props/TreeA1"}, {6, "Town/Props/CraneMid"}};
  for (const auto& [level, path] : houses) {
    SCOPED_TRACE(path + (" in level " + std::to_string(level)));
    Level l(level);
    tl::GameObject& house = l.at(path);
    auto* scaler = house.getComponent<attacks::RayCastObjectScaler>();
    ASSERT_NE(scaler, nullptr);
    const tl::Bounds footprint = house.getComponent<tl::Collider>()->worldBounds();
    std::vector<std::pair<tl::GameObject*, tl::Vec3>> parts;
    for (tl::GameObject* c : house.children()) parts.emplace_back(c, c->localScale());
    ASSERT_FALSE(parts.empty());

    l.leader->setPosition({footprint.center.x, 0, footprint.max().z + 1.2f});
    l.run(1.5f);
    EXPECT_TRUE(scaler->IsHidden());
    for (const auto& [part, size] : parts) EXPECT_LT(glm::length(part->localScale()), 0.05f) << part->name();
    const tl::Bounds hidden = house.getComponent<tl::Collider>()->worldBounds();
    EXPECT_NEAR(glm::distance(hidden.extents, footprint.extents), 0.0f, 1e-3f) << "it still blocks the way";

    l.leader->setPosition({footprint.center.x, 0, footprint.min().z - 8});
    l.run(1.5f);
    EXPECT_FALSE(scaler->IsHidden());
    for (const auto& [part, size] : parts)
      EXPECT_NEAR(glm::distance(part->localScale(), size), 0.0f, 1e-3f) << part->name() << " back to its size";
  }
}

}  // namespace
