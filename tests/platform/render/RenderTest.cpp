/*
 * Exercises the rendering components through a running engine without looking at pixels:
 * materials, meshes, particle effects, line strips, cameras and quality settings. Most tests build
 * a small scene in a callback, keep raw pointers to its components, then change them and read back
 * what would be drawn. Those pointers belong to the scene and hold good until the object is
 * destroyed or another scene loads. Two themes recur: an asset shared by several users stays
 * untouched when one of them asks for its own copy, and bad input is refused with a message that
 * names the spot.
 */
#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"

using namespace testing_support;
using tl::Engine;
using tl::Scene;
using tl::Vec3;

namespace {

namespace fs = std::filesystem;

// Gives a colour the comparison of a plain vector, for use in the expectations below.
tl::Vec4 rgba(const tl::Color& c) { return {c.r, c.g, c.b, c.a}; }

using testing_support::TempDir;

// Asking for a renderer's own materials has a side effect: the copies take the place of the shared
// assets in its slots. Asking for the shared list does not copy.
TEST(Materials, ARenderersOwnCopiesAreNamedInstanceAndMadeOnce) {
  TempDir dir;
  Engine engine;
  auto wall = tl::materials::load(dir.write("wall.json", R"({"name": "House wall", "color": [1, 0, 0]})"));
  auto glass = tl::materials::load(dir.write("glass.json", R"({"name": "Glass.001"})"));
  EXPECT_EQ(tl::materials::load(dir / "wall.json"), wall) << "one shared asset per file";
  // Both renderers use the wall, so the shed can show whether a change went to the asset or to the
  // house's copy.
  tl::MeshRenderer *house = nullptr, *shed = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    house = &s.createObject("House").addComponent<tl::MeshRenderer>();
    house->setSharedMaterials({wall, glass});
    shed = &s.createObject("Shed").addComponent<tl::MeshRenderer>();
    shed->setSharedMaterial(0, wall);
  });

  auto own = house->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]->name, "House wall (Instance)");
  EXPECT_EQ(own[1]->name, "Glass.001 (Instance)");
  // The elements are pointers, so equality here means the same objects and not merely equal
  // contents.
  EXPECT_EQ(house->materials(), own) << "a second request returns the same copies";
  EXPECT_EQ(house->sharedMaterials(), own) << "the shared list now holds the copies";
  EXPECT_EQ(house->sharedMaterial()->name, "House wall (Instance)");

  own[0]->setColor(tl::Color(0, 1, 0));
  EXPECT_EQ(rgba(wall->color()), tl::Vec4(1, 0, 0, 1)) << "the asset is untouched by a copy";
  wall->setFloat("_Metallic", 0.7f);
  EXPECT_FLOAT_EQ(shed->sharedMaterial()->getFloat("_Metallic"), 0.7f) << "writing to an asset reaches every user";

  // A slot set back to an asset holds the asset until the next request for own copies.
  house->setSharedMaterial(0, wall);
  // Reading the shared material must come before the next call of materials(), which would replace
  // the asset with a copy again.
  EXPECT_EQ(house->sharedMaterial(), wall);
  // This request copies slot 0 anew and keeps the existing copy in slot 1; the check below relies
  // on that side effect.
  EXPECT_EQ(house->materials()[1], own[1]);
  EXPECT_EQ(house->sharedMaterial()->name, "House wall (Instance)");
}

// Optional fields have defaults that the first file shows: without a name the material takes the
// file's stem, "lamp", and a colour of three numbers gets alpha 1.
TEST(Materials, AssetFieldsLoadAndBadFilesNameTheField) {
  TempDir dir;
  Engine engine;
  auto m = tl::materials::load(dir.write("lamp.json", R"({"shader": "Lit", "color": [0.5, 0.5, 0.5, 0.25],
      "floats": {"_Glossiness": 0.8}, "colors": {"_EmissionColor": [1, 1, 0]},
      "vectors": {"_Direction": [0, 0, 1, 0]}, "keywords": ["_EMISSION"], "textureOffset": [0, 0.5]})"));
  EXPECT_EQ(m->name, "lamp");
  EXPECT_EQ(rgba(m->color()), tl::Vec4(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.8f);
  EXPECT_EQ(rgba(m->getColor("_EmissionColor")), tl::Vec4(1, 1, 0, 1));
  EXPECT_EQ(m->getVector("_Direction"), tl::Vec4(0, 0, 1, 0));
  EXPECT_TRUE(m->isKeywordEnabled("_EMISSION"));
  EXPECT_EQ(m->textureOffset, tl::Vec2(0, 0.5f));

  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each message must give the place inside the JSON, with list positions counted from zero: the 3
  // in the keywords is the second element and is reported as keywords[1].
  const Case cases[] = {
      {R"({"color": [1, 0]})", "color"},
      {R"({"floats": {"_Metallic": "high"}})", "floats._Metallic"},
      {R"({"keywords": ["_EMISSION", 3]})", "keywords[1]"},
      {R"({"colour": [1, 1, 1]})", "colour: unknown field"},
      {R"({"name": 7})", "name"},
      {R"([1, 2])", "expected a material object"},
      {R"({"name": )", "not valid JSON"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A new name per case, because loaded materials are shared by file.
    fs::path file = dir.write("bad" + std::to_string(i) + ".json", cases[i].text);
    try {
      tl::materials::load(file);
      // Records the failure and goes on, so that one accepted file does not hide the cases after
      // it.
      ADD_FAILURE() << "accepted " << cases[i].text;
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(cases[i].mentions), std::string::npos) << what;
    }
  }
}

TEST(Materials, TheShippedAssetsLoad) {
  Engine engine;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(TURFLINE_CONTENT_DIR) / "materials")) {
    EXPECT_NO_THROW(tl::materials::load(entry.path())) << entry.path();
    ++count;
  }
  // An empty folder would pass the loop without testing anything.
  EXPECT_GT(count, 0);
}

// A drawn value is looked up in three places: the slot's block first, then the renderer's block,
// then the material. Setting a block changes neither the material nor the other slot.
TEST(MeshRenderer, PropertyBlocksOverrideTheMaterialPerSlot) {
  Engine engine;
  tl::MeshRenderer* r = nullptr;
  auto mat = std::make_shared<tl::Material>("Flag");
  mat->setColor("_EmissionColor", tl::Color(0.2f, 0.2f, 0.2f, 1));
  loadAndStep(engine, [&](Scene& s) {
    r = &s.createObject("Flag").addComponent<tl::MeshRenderer>();
    // The same material sits in both slots, so any difference between them must come from a block.
    r->setSharedMaterials({mat, mat});
  });
  tl::MaterialPropertyBlock block;
  r->getPropertyBlock(block, 1);
  EXPECT_TRUE(block.empty());
  tl::Color shared = mat->getColor("_EmissionColor");
  // The red part becomes 0.2 * 2.5 = 0.5, the value expected from slot 1 alone.
  block.setColor("_EmissionColor", tl::Color(shared.r * 2.5f, shared.g * 2.5f, shared.b * 2.5f, shared.a * 2.5f));
  r->setPropertyBlock(block, 1);
  EXPECT_NEAR(r->drawnVector(1, "_EmissionColor").x, 0.5f, 1e-6f);
  EXPECT_NEAR(r->drawnVector(0, "_EmissionColor").x, 0.2f, 1e-6f) << "the other slot keeps the material's";
  EXPECT_NEAR(mat->getColor("_EmissionColor").r, 0.2f, 1e-6f);
  tl::MaterialPropertyBlock whole;
  whole.setColor("_EmissionColor", tl::Color(1, 1, 1, 1));
  r->setPropertyBlock(whole);
  // The renderer's block reaches slot 0, which has none of its own, and raises it from 0.2 to 1.
  EXPECT_NEAR(r->drawnVector(0, "_EmissionColor").x, 1.0f, 1e-6f);
  EXPECT_NEAR(r->drawnVector(1, "_EmissionColor").x, 0.5f, 1e-6f) << "a slot's block wins over the renderer's";
}

TEST(Meshes, PrimitivesHaveTheirSizeAndOutwardNormals) {
  struct Case {
    tl::PrimitiveShape shape;
    Vec3 size;
  };
  const Case cases[] = {{tl::PrimitiveShape::Box, {1, 1, 1}},
                        {tl::PrimitiveShape::Sphere, {1, 1, 1}},
                        {tl::PrimitiveShape::Capsule, {1, 2, 1}},
                        {tl::PrimitiveShape::Cylinder, {1, 2, 1}},
                        {tl::PrimitiveShape::Plane, {10, 0, 10}}};
  for (const Case& c : cases) {
    auto mesh = tl::Mesh::primitive(c.shape);
    SCOPED_TRACE(mesh->name);
    tl::Bounds b = mesh->bounds();
    // Extents are half sizes, so a capsule 2 high has a y extent of 1; doubling them gives the
    // full size.
    EXPECT_NEAR(glm::length(b.extents * 2.0f - c.size), 0, 1e-4f);
    ASSERT_FALSE(mesh->triangles().empty());
    // A copy, taken because the next call overwrites the mesh's normals.
    auto authored = mesh->normals();
    mesh->recalculateNormals();
    // Marks the vertices that some triangle uses. The rest get no direction from a recalculation
    // and cannot be compared. For unit normals a dot product above 0.5 means less than 60 degrees
    // apart, which tolerates smoothing but fails a triangle wound inwards.
    std::vector<bool> used(authored.size(), false);
    for (uint32_t i : mesh->triangles()) used[i] = true;
    for (size_t i = 0; i < authored.size(); ++i) {
      if (!used[i]) continue;  // the doubled seam vertex at a pole
      // Every triangle is wound outwards, so recomputed normals agree with the authored ones.
      ASSERT_GT(glm::dot(mesh->normals()[i], authored[i]), 0.5f) << "vertex " << i;
    }
  }
}

// The first call of mesh() gives the filter its own copy of the shared mesh, and later calls
// return that copy. Edits that would leave an index without its vertex are refused as a whole.
TEST(Meshes, VertexEditsKeepTrianglesValid) {
  Engine engine;
  tl::MeshFilter* filter = nullptr;
  auto shared = tl::Mesh::primitive(tl::PrimitiveShape::Box);
  shared->name = "Road";
  loadAndStep(engine, [&](Scene& s) { filter = &s.createObject("Road").addComponent<tl::MeshFilter>(); });
  filter->sharedMesh = shared;
  tl::Mesh& mesh = filter->mesh();
  EXPECT_EQ(&filter->mesh(), &mesh);
  EXPECT_EQ(mesh.name, "Road (Instance)");

  // Edited in a local copy and handed back in one call, through which the bounds are brought up to
  // date: the centre moves from 0 to -1.
  auto verts = mesh.vertices();
  for (auto& v : verts) v.y -= 1;
  mesh.setVertices(verts);
  EXPECT_NEAR(mesh.bounds().center.y, -1, 1e-6f);
  EXPECT_NEAR(shared->bounds().center.y, 0, 1e-6f) << "the shared mesh is untouched";

  // One vertex cannot serve the box's triangles, which still point at the others.
  EXPECT_THROW(mesh.setVertices({Vec3(0.0f)}), tl::EngineError);
  EXPECT_EQ(mesh.vertices().size(), verts.size()) << "a refused edit leaves the mesh as it was";
  EXPECT_THROW(mesh.setTriangles({0, 1}), tl::EngineError);
  // Triangles go first; with them in place an empty vertex list would be refused like the single
  // vertex above.
  mesh.setTriangles({});
  mesh.setVertices({});
  EXPECT_TRUE(mesh.vertices().empty());
  mesh.recalculateNormals();
  EXPECT_TRUE(mesh.normals().empty());
}

TEST(Meshes, AuthoredMeshFilesLoadAndBadOnesNameTheField) {
  TempDir dir;
  Engine engine;
  auto ramp = tl::meshes::load(dir.write("ramp.json", R"({"vertices": [[0, 0, 0], [0, 0, 1], [1, 1, 0]],
      "triangles": [0, 1, 2]})"));
  EXPECT_EQ(ramp->name, "ramp");
  ASSERT_EQ(ramp->normals().size(), 3u);
  // The edges from the first vertex are (0, 0, 1) and (1, 1, 0), and their cross product is (-1,
  // 1, 0). Scaled to length 1, its dot product with that vector is about 1.41; the opposite
  // winding would give -1.41.
  EXPECT_GT(glm::dot(ramp->normals()[0], Vec3(-1, 1, 0)), 0.9f) << "normals follow the winding";
  // The second load returns the same object, not an equal one.
  EXPECT_EQ(tl::meshes::load(dir / "ramp.json"), ramp);

  struct Case {
    const char* text;
    const char* mentions;
  };
  // The index cases all have a single vertex, so 0 is the one valid index: the 4 at position 2
  // points past the end. Two indices do not complete a triangle, and an empty list of normals does
  // not match one vertex.
  const Case cases[] = {
      {R"({"triangles": []})", "vertices: missing"},
      {R"({"vertices": [[0, 0]]})", "vertices[0]"},
      {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 4]})", "triangles[2]"},
      {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "three indices a triangle"},
      {R"({"vertices": [[0, 0, 0]], "normals": []})", "normals"},
      {R"({"vertices": [], "uvs": []})", "uvs: unknown field"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    fs::path file = dir.write("bad" + std::to_string(i) + ".json", cases[i].text);
    try {
      tl::meshes::load(file);
      ADD_FAILURE() << "accepted " << cases[i].text;
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(cases[i].mentions), std::string::npos) << what;
    }
  }
}

// Works in whole frames on both sides of the 0.5 second duration: 29 frames stay inside it and 31
// go past it.
TEST(ParticleEffect, ANonLoopingEffectStopsPlayingAfterItsDuration) {
  Engine engine;
  tl::ParticleEffect *burst = nullptr, *smoke = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    burst = &s.createObject("Burst").addComponent<tl::ParticleEffect>();
    burst->loop = false;
    burst->duration = 0.5f;
    burst->playOnAwake = false;
    smoke = &s.createObject("Smoke").addComponent<tl::ParticleEffect>();
  });
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(smoke->isPlaying()) << "plays on awake";
  burst->play();
  engine.run(29);
  EXPECT_TRUE(burst->isPlaying());
  engine.run(2);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(smoke->isPlaying()) << "a looping effect plays on";

  // 20 + 20 frames would be past the end if the second play had continued the first, so still
  // playing shows that the clock went back to zero.
  burst->play();
  engine.run(20);
  burst->play();  // restarts
  engine.run(20);
  EXPECT_TRUE(burst->isPlaying());
  // With a time scale of 0 the 120 frames add nothing. The effect resumes with 20 frames behind
  // it, and 20 more carry it past the end.
  engine.time().setTimeScale(0);
  engine.run(120);
  EXPECT_TRUE(burst->isPlaying()) << "paused game time holds the effect";
  engine.time().setTimeScale(1);
  engine.run(20);
  EXPECT_FALSE(burst->isPlaying());

  // Emission 0 stops new particles only; stop ends the effect.
  smoke->emissionRate = 0;
  // The effect's clock keeps running without emission, unlike after stop, which also sets it back
  // to 0.
  engine.run(20);
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_GT(smoke->elapsed(), 0.3f);
  smoke->stop();
  EXPECT_FALSE(smoke->isPlaying());
  EXPECT_EQ(smoke->elapsed(), 0.0f);
}

// Two ways of being hidden are tried in turn: an inactive parent and a disabled component. In both
// the request is dropped and not remembered, so nothing starts when the effect is shown again.
TEST(ParticleEffect, PlayingAHiddenEffectIsRefusedWithAWarning) {
  Engine engine;
  tl::ParticleEffect* puff = nullptr;
  tl::GameObject* holder = nullptr;
  loadAndStep(engine, [&](Scene& s) {
    holder = &s.createObject("Holder");
    puff = &s.createObject("Puff", holder).addComponent<tl::ParticleEffect>();
    puff->loop = false;
    puff->duration = 0.5f;
    puff->playOnAwake = false;
    holder->setActive(false);
  });
  for (bool disabledInstead : {false, true}) {
    SCOPED_TRACE(disabledInstead ? "disabled" : "inactive");
    if (disabledInstead) {
      // The parent is shown first, so that the disabled component is the one remaining reason to
      // refuse.
      holder->setActive(true);
      puff->setEnabled(false);
    }
    tl::log::startCapture();
    puff->play();
    tl::log::stopCapture();
    EXPECT_TRUE(tl::log::capturedContains("Holder/Puff:ParticleEffect: cannot play", tl::LogLevel::Warning));
    EXPECT_EQ(puff->playCount(), 0);
    // Frames pass while hidden and the object is then shown, which is when a remembered request
    // would start playing.
    engine.run(12);
    holder->setActive(true);
    puff->setEnabled(true);
    EXPECT_FALSE(puff->isPlaying()) << "nothing was playing while hidden";
    EXPECT_EQ(puff->elapsed(), 0.0f);
    // Hidden again, so that each pass leaves the scene as the first one found it.
    holder->setActive(false);
  }
  holder->setActive(true);
  puff->play();
  EXPECT_TRUE(puff->isPlaying());
  // Refused requests were not counted, which leaves the single accepted one.
  EXPECT_EQ(puff->playCount(), 1);
}

// Valid indices run from 0 to the count less one, so 3 is refused for three points. A negative
// count is taken as 0.
TEST(LineStrip, PointsAreSetByIndexWithinTheCount) {
  tl::LineStrip line;
  line.setPointCount(3);
  line.setPoint(2, {1, 2, 3});
  EXPECT_EQ(line.points[2], Vec3(1, 2, 3));
  EXPECT_THROW(line.setPoint(3, {}), tl::EngineError);
  line.setPointCount(-1);
  EXPECT_EQ(line.pointCount(), 0);
}

// A camera at the origin looking along +Z on a 1000 x 500 screen.
struct CameraScene {
  // The pointers are null until build runs and belong to the scene it fills.
  tl::Camera* camera = nullptr;
  tl::Camera* oldCamera = nullptr;  // first in root order, on a hidden object
  tl::MeshRenderer* box = nullptr;
  void build(Scene& s) {
    // Created first so that it comes first among the roots: a search that ignored the active flag
    // would pick it.
    auto& inactive = s.createObject("Old Camera");
    inactive.setTag("MainCamera");
    oldCamera = &inactive.addComponent<tl::Camera>();
    inactive.setActive(false);
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<tl::Camera>();
    auto& b = s.createObject("Box");
    b.addComponent<tl::MeshFilter>();
    box = &b.addComponent<tl::MeshRenderer>();
  }
};

TEST(Camera, TheMainCameraIsOnTheFirstActiveTaggedObject) {
  Engine engine;
  CameraScene cs;
  loadAndStep(engine, [&](Scene& s) { cs.build(s); });
  EXPECT_EQ(tl::Camera::main(engine.scene()), cs.camera);
  // Disabling the component is enough to lose the role, and the hidden camera does not step in.
  cs.camera->setEnabled(false);
  EXPECT_EQ(tl::Camera::main(engine.scene()), nullptr);
}

// Each change below alters the right answer without telling the camera directly, so a remembered
// result must be dropped for activation, tags, parents, destruction, new components and new
// scenes.
TEST(Camera, TheMainCameraFollowsEveryChangeOfTheSceneAndOutlivesADestroyedCamera) {
  Engine engine;
  CameraScene cs;
  loadAndStep(engine, [&](Scene& s) { cs.build(s); });
  Scene& scene = engine.scene();
  // Asks the engine for its scene on each call, because later loads replace the scene.
  auto mainNow = [&] { return tl::Camera::main(engine.scene()); };
  ASSERT_EQ(mainNow(), cs.camera);

  cs.oldCamera->gameObject().setActive(true);
  EXPECT_EQ(mainNow(), cs.oldCamera) << "a camera shown earlier in the hierarchy takes over";
  cs.oldCamera->gameObject().setTag("Untagged");
  EXPECT_EQ(mainNow(), cs.camera) << "an untagged camera is not the main one";

  tl::GameObject& hidden = scene.createObject("Hidden rig");
  hidden.setActive(false);
  // The camera stays active and tagged; the hidden parent alone rules it out.
  cs.camera->gameObject().setParent(&hidden);
  EXPECT_EQ(mainNow(), nullptr) << "moved under a hidden object";
  cs.camera->gameObject().setParent(nullptr);
  EXPECT_EQ(mainNow(), cs.camera);

  // Destroyed at the end of the frame: asked again afterwards, the cache holds no freed camera.
  scene.destroy(cs.camera->gameObject());
  // The removal is carried out in this step, and the old camera pointer must not be used after it.
  engine.step(kFrame);
  EXPECT_EQ(mainNow(), nullptr);

  tl::GameObject& fresh = scene.createObject("Fresh Camera");
  fresh.setTag("MainCamera");
  tl::Camera& added = fresh.addComponent<tl::Camera>();
  // Asked before any frame has run, so the new camera must count at once.
  EXPECT_EQ(mainNow(), &added) << "a camera added at run time";
  engine.step(kFrame);
  EXPECT_EQ(mainNow(), &added);

  // The next scene answers with its own camera, and a scene without one with none.
  tl::Camera* next = nullptr;
  // The earlier scene's objects, and the pointers to them, are finished with from here on.
  loadAndStep(engine, [&](Scene& s) {
    auto& o = s.createObject("Next Camera");
    o.setTag("MainCamera");
    next = &o.addComponent<tl::Camera>();
  }, "Next");
  EXPECT_EQ(mainNow(), next);
  loadAndStep(engine, [](Scene& s) { s.createObject("Empty"); }, "Empty");
  EXPECT_EQ(mainNow(), nullptr);
}

TEST(Camera, ABoxInFrontIsInsideTheFrustumAndOneBehindIsNot) {
  struct Case {
    const char* name;
    Vec3 position;
    bool visible;
  };
  // The fourth case sits on the boundary. The screen is twice as wide as high and half the
  // vertical view is 30 degrees, so at distance 10 the right edge is at 10 * 0.577 * 2 = 11.55.
  // Adding 0.4 puts the box's centre outside at 11.95, while a box one unit wide still reaches in
  // to 11.45.
  const Case cases[] = {{"in front", {0, 0, 10}, true},
                        {"behind", {0, 0, -10}, false},
                        {"far to the right", {100, 0, 10}, false},
                        {"at the right edge", {10 * std::tan(glm::radians(30.0f)) * 2 + 0.4f, 0, 10}, true},
                        {"beyond the far plane", {0, 0, 1001}, false},
                        {"straddling the camera", {0, 0, 0}, true}};
  Engine engine;
  // Sets the 2 to 1 shape of the view on which the edge case above depends.
  tl::Input::of(engine).setScreenSize({1000, 500});
  CameraScene cs;
  loadAndStep(engine, [&](Scene& s) { cs.build(s); });
  for (const Case& c : cases) {
    cs.box->gameObject().setPosition(c.position);
    // The plane test and the renderer's own answer are checked side by side and must agree.
    EXPECT_EQ(tl::testPlanesAabb(cs.camera->frustumPlanes(), cs.box->bounds()), c.visible) << c.name;
    EXPECT_EQ(cs.box->isVisible(), c.visible) << c.name;
  }
  // Back in plain view, so that the disabled renderer is the one reason left for being invisible.
  cs.box->gameObject().setPosition({0, 0, 10});
  cs.box->setEnabled(false);
  EXPECT_FALSE(cs.box->isVisible());
}

// Screen points have their origin at the bottom left, and z is the distance in front of the
// camera, negative behind it.
TEST(Camera, WorldToScreenKeepsTheGameFrame) {
  Engine engine;
  tl::Input::of(engine).setScreenSize({1000, 500});
  CameraScene cs;
  loadAndStep(engine, [&](Scene& s) { cs.build(s); });
  Vec3 centre = cs.camera->worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 500, 1e-3f);
  EXPECT_NEAR(centre.y, 250, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  Vec3 right = cs.camera->worldToScreenPoint({2, 0, 10});
  Vec3 up = cs.camera->worldToScreenPoint({0, 2, 10});
  EXPECT_GT(right.x, 500) << "+X appears right of centre";
  EXPECT_GT(up.y, 250) << "+Y appears above centre";
  // The top edge of the view at distance 10 lands on the top of the screen.
  Vec3 top = cs.camera->worldToScreenPoint({0, 10 * std::tan(glm::radians(30.0f)), 10});
  // At distance 10 the view reaches up to 10 * tan(30°) = 5.77, which maps to the full height of
  // 500.
  EXPECT_NEAR(top.y, 500, 1e-2f);
  EXPECT_LT(cs.camera->worldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";

  // The renderer's matrices agree: +X lands right of centre in clip space too.
  glm::vec4 clip = cs.camera->projectionMatrix() * cs.camera->viewMatrix() * glm::vec4(2, 0, 10, 1);
  // Dividing by w gives a range from -1 at the left to 1 at the right. For x = 2 at distance 10
  // that is 2 / 11.55 = 0.173, and (0.173 + 1) * 0.5 * 1000 is about 587, the same pixel as from
  // worldToScreenPoint.
  EXPECT_GT(clip.x / clip.w, 0);
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1000, right.x, 1e-2f);
  EXPECT_GT(clip.w, 0);

  // Turned to look along +X, a point ahead is at the centre and +Z is on its left.
  cs.camera->gameObject().setEuler({0, 90, 0});
  // A turn of 90 degrees about y swings the view from +Z to +X, which fixes the direction of
  // positive rotation.
  EXPECT_NEAR(cs.camera->worldToScreenPoint({10, 0, 0}).x, 500, 1e-2f);
  EXPECT_LT(cs.camera->worldToScreenPoint({10, 0, 2}).x, 500);
}

TEST(Quality, SettingsReachTheFrameLoop) {
  Engine engine;
  tl::Quality& q = tl::Quality::of(engine);
  EXPECT_EQ(q.shadowQuality, tl::ShadowQuality::All);
  // Set on the quality object and read from the engine's clock, which shows that the setting is
  // passed on and not just stored.
  q.setTargetFrameRate(60);
  EXPECT_EQ(engine.time().targetFrameRate(), 60);
}

}  // namespace
