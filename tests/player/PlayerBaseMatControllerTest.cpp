/*
 * Checks how a base building takes its colours around its purchase: grey while the buy object is
 * active, the player's look once it is inactive, with the glass slot keeping its own colour. Base
 * builds one small scene inside the loadAndStep callback, so the controller has its references
 * before the first frame runs. Each test then reads the colours from the house renderer's material
 * slots. After a change to the scene a test steps the engine again before it looks at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "player/PlayerBaseMatController.h"

namespace player_test {
namespace {

using testing_support::kFrame;
using testing_support::loadAndStep;

// Glossiness and the emission's red are derived from the arguments, so one call gives several
// properties to tell materials apart by: metallic 0.6 gives glossiness 0.3, and red 0.9 gives an
// emission red of 0.225.
tl::MaterialPtr material(const std::string& name, tl::Color colour, float metallic = 0) {
  auto m = std::make_shared<tl::Material>(name);
  m->setColor(colour);
  m->setFloat("_Metallic", metallic);
  m->setFloat("_Glossiness", metallic / 2);
  m->setColor("_EmissionColor", tl::Color(colour.r / 4, 0, 0, 1));
  return m;
}

struct Base {
  tl::GameObject* button = nullptr;
  tl::MeshRenderer* renderer = nullptr;
  player::PlayerBaseMatController* controller = nullptr;
  tl::MaterialPtr glass = material("Glass", {0.7f, 0.9f, 1, 0.3f});
  const tl::Color red{0.9f, 0.1f, 0.1f, 1}, grey{0.4f, 0.4f, 0.4f, 1};

  void build(tl::Scene& s, bool withButton) {
    auto& base = s.createObject("PlayerHQ");
    controller = &base.addComponent<player::PlayerBaseMatController>();
    controller->playerMat.material = material("Player", red, 0.6f);
    controller->unBoughtMat.material = material("Unbought", grey);
    // Shares name and colour with the renderer's first slot but is a separate object, so the wall
    // slot cannot be recognised by comparing pointers.
    controller->buildingWallMat.material = material("House wall", {1, 1, 1, 1});
    auto& models = s.createObject("BuildingModels", &base);
    controller->buildingModelsParent = &models;
    s.createObject("Ruin", &models);
    auto& house = s.createObject("House", &models);
    // The inactive model comes last on purpose: choosing simply the last child would give Tower,
    // while the last active one is House.
    s.createObject("Tower", &models).setActive(false);
    renderer = &house.addComponent<tl::MeshRenderer>();
    renderer->setSharedMaterials({material("House wall", {1, 1, 1, 1}), glass, material("Roof", {0, 0, 1, 1})});
    if (withButton) {
      button = &s.createObject("HQZone");
      controller->buyHouseButton = button;
    }
  }
};

TEST(PlayerBaseMatController, UnboughtWhileThePurchaseStandsThenThePlayersColoursGlassKeptAsItIs) {
  tl::Engine engine;
  Base base;
  loadAndStep(engine, [&](tl::Scene& s) { base.build(s, true); });
  EXPECT_EQ(base.controller->activeBuilding()->name(), "House") << "the last active model";
  const auto& slots = base.renderer->sharedMaterials();
  EXPECT_EQ(slots[0]->color(), base.grey);
  EXPECT_EQ(slots[2]->color(), base.grey);
  base.button->setActive(false);
  engine.step(kFrame);
  EXPECT_TRUE(base.controller->isDeActivatedBuyHouseButton);
  for (int slot : {0, 2}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(slots[slot]->color(), base.red);
    EXPECT_FLOAT_EQ(slots[slot]->getFloat("_Metallic"), 0.6f);
    EXPECT_FLOAT_EQ(slots[slot]->getFloat("_Glossiness"), 0.3f);
    EXPECT_FLOAT_EQ(slots[slot]->getColor("_EmissionColor").r, 0.9f / 4);
  }
  // The suffix shows that the slot holds a copy, which is why recolouring it leaves the wall asset
  // white.
  EXPECT_EQ(slots[0]->name, "House wall (Instance)");
  EXPECT_EQ(base.controller->buildingWallMat->color(), tl::Color(1, 1, 1, 1)) << "the shared wall asset is untouched";
  EXPECT_EQ(slots[1]->name, "Glass (Instance)");
  EXPECT_EQ(slots[1]->color(), base.glass->color());
  EXPECT_EQ(base.glass->color(), tl::Color(0.7f, 0.9f, 1, 0.3f));
}

TEST(PlayerBaseMatController, WithoutAPurchaseObjectTheBaseIsThePlayersFromTheStart) {
  tl::Engine engine;
  Base base;
  loadAndStep(engine, [&](tl::Scene& s) { base.build(s, false); });
  EXPECT_EQ(base.renderer->sharedMaterials()[2]->color(), base.red);
  EXPECT_EQ(base.renderer->sharedMaterials()[1]->color(), base.glass->color());
}

// The house model going before its purchase completes: the recolouring is skipped.
TEST(PlayerBaseMatController, AHouseModelDestroyedBeforeThePurchaseIsSkipped) {
  tl::Engine engine;
  Base base;
  loadAndStep(engine, [&](tl::Scene& s) { base.build(s, true); });
  // This copy of the list keeps the materials alive after the house is destroyed, so their colours
  // can still be read at the end.
  const std::vector<tl::MaterialPtr> slots = base.renderer->sharedMaterials();
  engine.scene().destroy(base.renderer->gameObject());
  engine.step(kFrame);
  base.button->setActive(false);
  engine.step(kFrame);
  EXPECT_TRUE(base.controller->isDeActivatedBuyHouseButton);
  EXPECT_EQ(slots[0]->color(), base.grey) << "the slots the gone house had are not touched";
}

}  // namespace
}  // namespace player_test
