/*
 * Checks the draw list that collectScene builds from an engine's scene, without opening a window.
 * Collected builds a scene with a camera, a light and one box, steps the engine and collects once.
 * The tests then change the material, the renderer, the object or the camera and collect again
 * into the same frame. Changes therefore have to show without another engine step, and items from
 * the earlier collection must be gone.
 */
#include <gtest/gtest.h>

#include "WindowScene.h"
#include "desktop/SceneView.h"
#include "platform/input/Input.h"
#include "platform/render/Quality.h"

using namespace testing_support;

namespace {

// What the window would draw, read without a window.
struct Collected {
  tl::Engine engine;
  desktop::SceneFrame frame;
  tl::GameObject* box = nullptr;
  tl::MaterialPtr material;
  // `extra` runs while the scene is being built, after the box and its material exist, so it can
  // reuse them through the second argument. What it adds comes after the box in the draw list.
  explicit Collected(std::function<void(tl::Scene&, Collected&)> extra = {}) {
    // No window reports a size here, so the test supplies one, with a 16:9 shape.
    tl::Input::of(engine).setScreenSize({320, 180});
    loadAndStep(engine, [&](tl::Scene& s) {
      makeCamera(s);
      makeLight(s);
      material = flatMaterial("Box", {0.2f, 0.4f, 0.6f, 1});
      box = &makeShape(s, "Box", tl::PrimitiveShape::Box, {0, 0.5f, 0}, {1, 1, 1}, material);
      if (extra) extra(s, *this);
    });
    collect();
  }
  void collect() { desktop::collectScene(engine, frame); }
  // The box is the first item. at() throws on an empty list, where [] would be undefined
  // behaviour.
  const desktop::DrawItem& item() const { return frame.items.at(0); }
};

TEST(SceneCollect, MaterialsAndPropertyBlocksGiveTheDrawnValues) {
  Collected c;
  ASSERT_EQ(c.frame.items.size(), 1u);
  EXPECT_EQ(c.item().color, tl::Vec4(0.2f, 0.4f, 0.6f, 1));
  EXPECT_FLOAT_EQ(c.item().glossiness, 0.0f);

  // The renderer shares this material through its pointer, so setting a value here is enough to
  // change the box.
  c.material->setFloat("_Metallic", 0.7f);
  c.material->setColor("_EmissionColor", {1, 0.5f, 0, 1});
  c.collect();
  EXPECT_FLOAT_EQ(c.item().metallic, 0.7f);
  EXPECT_EQ(c.item().emission, tl::Vec3(0.0f)) << "emission waits for its keyword";
  c.material->enableKeyword("_EMISSION");
  c.collect();
  EXPECT_EQ(c.item().emission, tl::Vec3(1, 0.5f, 0));

  auto* renderer = c.box->getComponent<tl::MeshRenderer>();
  tl::MaterialPropertyBlock block;
  block.setColor("_Color", {1, 0, 0, 0.5f});
  block.setFloat("_Glossiness", 0.9f);
  renderer->setPropertyBlock(block);
  c.collect();
  EXPECT_EQ(c.item().color, tl::Vec4(1, 0, 0, 0.5f)) << "the renderer's block wins over the material";
  EXPECT_FLOAT_EQ(c.item().glossiness, 0.9f);
  EXPECT_EQ(c.material->getVector("_Color"), tl::Vec4(0.2f, 0.4f, 0.6f, 1)) << "the shared material is untouched";
}

TEST(SceneCollect, OnlyEnabledRenderersOnActiveObjectsAreDrawnAndOnlyInViewOnesLit) {
  tl::GameObject* behind = nullptr;
  Collected c([&](tl::Scene& s, Collected& self) {
    // The camera stands at z = -10 and looks along +z, so z = -30 is 20 units behind it.
    behind = &makeShape(s, "Behind", tl::PrimitiveShape::Box, {0, 0.5f, -30}, {1, 1, 1}, self.material);
  });
  ASSERT_EQ(c.frame.items.size(), 2u);
  EXPECT_TRUE(c.frame.items[0].inView);
  EXPECT_FALSE(c.frame.items[1].inView) << "behind the camera: only its shadow is drawn";
  behind->getComponent<tl::MeshRenderer>()->castShadows = false;
  c.collect();
  EXPECT_EQ(c.frame.items.size(), 1u) << "out of view and casting no shadow: nothing to draw";
  c.box->getComponent<tl::MeshRenderer>()->setEnabled(false);
  c.collect();
  EXPECT_TRUE(c.frame.items.empty());
  // Switched on again so that the next empty list can only come from the inactive object.
  c.box->getComponent<tl::MeshRenderer>()->setEnabled(true);
  c.box->setActive(false);
  c.collect();
  EXPECT_TRUE(c.frame.items.empty());
}

TEST(SceneCollect, CurvedMaterialsCarryTheirBend) {
  Collected c;
  // The shader's name is what turns bending on; the four properties below supply its values.
  // Center and direction are stored with four components, of which the item keeps the first three.
  c.material->shader = "CurvedWorld";
  c.material->setVector("_Center", {1, 2, 3, 0});
  c.material->setVector("_Direction", {0, 0, 1, 0});
  c.material->setFloat("_Power", 0.5f);
  c.material->setFloat("_Offset", 4);
  c.collect();
  ASSERT_EQ(c.frame.items.size(), 1u);
  const auto& item = c.item();
  EXPECT_TRUE(item.curved);
  EXPECT_EQ(item.curve.center, tl::Vec3(1, 2, 3));
  EXPECT_EQ(item.curve.direction, tl::Vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(item.curve.power, 0.5f);
  EXPECT_FLOAT_EQ(item.curve.offset, 4.0f);
}

// The camera stands at (0, 6, -10) looking 25 degrees down along +z. A bent box is in view where
// the bend can take it: the bend only moves it down, by power * distance^2 / 100.
TEST(SceneCollect, BentGeometryIsCulledWhereTheBendCannotBringItIntoView) {
  struct Case {
    const char* what;
    tl::Vec3 at;
    bool curved;
    tl::Vec4 direction;
    float power;
    bool inView;
  };
  // With the centre at the origin, power 10 and a distance of 20, the drop is 10 * 20 * 20 / 100 =
  // 40, which brings the box from height 40 to 0. Along x the distance is 0, so the box stays at
  // 40. Along z it is 20 again and the box drops into view.
  const Case cases[] = {
      {"high above the view, flat", {0, 40, 20}, false, {0, 0, 0, 0}, 10, false},
      {"high above the view, bent down into it (dropped 40)", {0, 40, 20}, true, {0, 0, 0, 0}, 10, true},
      {"high above the view, bent along x, where it stands at 0", {0, 40, 20}, true, {1, 0, 0, 0}, 10, false},
      {"high above the view, bent along z", {0, 40, 20}, true, {0, 0, 1, 0}, 10, true},
      {"behind the camera: no bend brings it round", {0, 0.5f, -30}, true, {0, 0, 0, 0}, 10, false},
      {"in view, a slight bend", {0, 0.5f, 0}, true, {0, 0, 0, 0}, 0.05f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Collected c;
    // Without a shadow, a box out of view leaves the list altogether, so the item count alone
    // answers whether it was culled.
    c.box->getComponent<tl::MeshRenderer>()->castShadows = false;
    c.box->setPosition(k.at);
    if (k.curved) c.material->shader = "CurvedWorld";
    c.material->setVector("_Center", {0, 0, 0, 0});
    c.material->setVector("_Direction", k.direction);
    c.material->setFloat("_Power", k.power);
    c.collect();
    EXPECT_EQ(c.frame.items.size(), k.inView ? 1u : 0u) << "out of view and casting no shadow: nothing to draw";
  }
}

TEST(SceneCollect, NoMainCameraDrawsNothing) {
  Collected c;
  // Only the tag changes and the camera object stays, so the tag is what makes it the main camera.
  // The constructor has already filled the frame once, so this collection must also clear the
  // camera flag and the items.
  c.engine.scene().findAllWithTag("MainCamera").front()->setTag("Untagged");
  c.collect();
  EXPECT_FALSE(c.frame.hasCamera);
  EXPECT_TRUE(c.frame.items.empty());
}

}  // namespace
