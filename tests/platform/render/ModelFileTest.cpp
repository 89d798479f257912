// glTF models: the shipped ones load with their parts and clips, a character's parts move by
// node animation through the frame loop, and broken files are refused naming file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "TestSupport.h"
#include "platform/animation/AnimationController.h"
#include "platform/core/Error.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/ModelInstance.h"
#include "platform/scene/Scene.h"

using namespace testing_support;

namespace {

const std::string kContent = TURFLINE_CONTENT_DIR;
const std::string kModels = kContent + "/models";

// Paths join part names with slashes, as in "Body/ArmR/Gun", so a test on a path also checks which
// part it hangs from.
std::set<std::string> partPaths(const tl::Model& m) {
  std::set<std::string> out;
  for (const auto& p : m.parts) out.insert(p.path);
  return out;
}

TEST(ModelFile, EveryShippedModelLoadsWithItsPartsAndTheCharactersWithTheirClips) {
  int characters = 0, buildings = 0, props = 0;
  // Takes every entry in the folder, so a file added there must load as a model and changes one of
  // the three counts checked at the end.
  for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    auto model = tl::loadModel(entry.path());
    const std::set<std::string> parts = partPaths(*model);
    // A part may have no mesh, but a mesh that is present must hold triangles.
    for (const auto& p : model->parts)
      if (p.mesh) {
        EXPECT_GT(p.mesh->triangles().size(), 0u) << p.path;
      }
    // The file name's prefix picks the checks: characters need the parts and clips the animation
    // uses, buildings their walls, roof and door, and any other name counts as a prop.
    if (name.starts_with("fighter_") || name.starts_with("soldier_")) {
      ++characters;
      for (const char* part : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "Body/ArmR/Gun", "LegL", "LegR"})
        EXPECT_TRUE(parts.count(part)) << part;
      for (const char* clip : {"Idle", "Run", "Shoot", "Hit", "Die"}) EXPECT_NE(model->animations->find(clip), nullptr) << clip;
    } else if (name.starts_with("building_")) {
      ++buildings;
      for (const char* part : {"Walls", "Roof", "Door"}) EXPECT_TRUE(parts.count(part)) << part;
      EXPECT_EQ(parts.count("Windows"), name == "building_garage" ? 0u : 1u) << "the garage has a wide door instead";
    } else {
      ++props;
    }
  }
  // Without the totals, an empty folder would pass, since the loop would check nothing.
  EXPECT_EQ(characters, 4) << "gang, enemy bandit, army soldier, guard";
  EXPECT_EQ(buildings, 7);
  EXPECT_EQ(props, 4) << "car, tree, fence, crate";
}

// The model's right (glTF's -X) is the engine's +X, so the right arm is on the right.
TEST(ModelFile, TheMirrorKeepsTheRightArmOnTheRightAndTheTrianglesFacingOut) {
  auto model = tl::loadModel(kModels + "/fighter_enemy.gltf");
  // Points into the model's own list of parts, so it is valid only while model is alive.
  const tl::ModelPart* arm = nullptr;
  for (const auto& p : model->parts)
    if (p.path == "Body/ArmR") arm = &p;
  ASSERT_NE(arm, nullptr);
  EXPECT_GT(arm->position.x, 0.0f);
  // A closed box's triangles face away from its centre.
  auto crate = tl::loadModel(kModels + "/prop_crate.gltf");
  const tl::Mesh& mesh = *crate->parts.front().mesh;
  const tl::Vec3 centre = mesh.bounds().center;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  // The index list holds three entries per triangle, hence the step of 3 and i / 3 in the message.
  for (size_t i = 0; i < t.size(); i += 3) {
    const tl::Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    // The cross product gives the side a triangle faces, and the dot product compares it with the
    // direction from the box's centre. For a centre at 0 and a = (1,0,0), b = (1,1,0), c =
    // (1,0,1), the cross product is (1,0,0) and the result 1. With b and c swapped it is -1, which
    // is what mirroring one axis without reversing the corner order would give.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
  }
}

TEST(ModelFile, ACharactersPartsRunAndFallByTheFilesOwnClips) {
  tl::Engine engine;
  tl::GameObject* root = nullptr;
  tl::AnimationController* animator = nullptr;
  loadAndStep(engine, [&](tl::Scene& s) {
    root = &s.createObject("Bandit");
    auto& view = root->addComponent<tl::ModelInstance>();
    view.model = tl::loadModel(kModels + "/fighter_gang.gltf");
    animator = &root->addComponent<tl::AnimationController>();
    // The graph holds the states and comes from a separate file, while the clips come from the
    // same glTF file as the model.
    animator->graphFile = kContent + "/animation/model_fighter.graph.json";
    animator->animationsFile = kModels + "/fighter_gang.gltf";
  });
  // The test creates only "Bandit" itself; the objects below it are made from the model's parts,
  // so they are looked up after the load and first step.
  tl::GameObject* leg = engine.scene().findObject("Bandit/LegL");
  tl::GameObject* body = engine.scene().findObject("Bandit/Body");
  ASSERT_NE(leg, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->getComponent<tl::MeshRenderer>(), nullptr);
  EXPECT_EQ(root->getComponent<tl::ModelInstance>()->partsMade(), 8) << "Body, Head, Hat, ArmL, ArmR, Gun, LegL, LegR";

  animator->setBool("IsRunning", true);
  // A swinging leg passes through its rest pose, so one frame could catch it near 0 degrees. The
  // largest angle over 40 frames does not depend on the moment.
  float widest = 0;
  for (int i = 0; i < 40; ++i) {
    engine.step(kFrame);
    widest = std::max(widest, glm::degrees(glm::angle(leg->localRotation())));
  }
  EXPECT_TRUE(animator->isInState("Run"));
  EXPECT_GT(widest, 25.0f) << "the legs swing as they run";

  animator->setTrigger("IsDead");
  // Runs long enough for the death clip to finish. A normalized time of 1 or more confirms that,
  // so the body's height is read in the final pose.
  engine.run(90);
  EXPECT_TRUE(animator->isInState("Death"));
  EXPECT_GE(animator->normalizedTime(), 1.0f);
  EXPECT_LT(body->localPosition().y, 0.5f) << "the body lies on the ground";
}

// A broken copy of a shipped model: each case changes the file and names the field refused.
TEST(ModelFile, BrokenFilesAreRefusedNamingTheFileAndTheField) {
  TempDir dir;
  std::ifstream in(kModels + "/fighter_gang.gltf");
  const nlohmann::json good = nlohmann::json::parse(in);
  // The name also names the written file, and field is the text the error must contain. A null
  // breakIt means the file is not JSON at all.
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> breakIt;
    const char* field;
  };
  // Each case makes one change. Mode 1 is glTF's line mode, a count of 100000 asks for more than
  // the buffer holds, and the matrix is the identity, so it is refused for being there and not for
  // its values.
  const Case cases[] = {
      {"no position", [](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
       "meshes[0].primitives[0].attributes"},
      {"lines", [](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }, "meshes[0].primitives[0].mode"},
      {"short buffer", [](nlohmann::json& j) { j["accessors"][0]["count"] = 100000; }, "attributes.POSITION"},
      {"cubic keys", [](nlohmann::json& j) { j["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; },
       "animations[0].samplers[0].interpolation"},
      {"weights", [](nlohmann::json& j) { j["animations"][0]["channels"][0]["target"]["path"] = "weights"; },
       "animations[0].channels[0].target.path"},
      {"matrix", [](nlohmann::json& j) { j["nodes"][0]["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; },
       "nodes[0].matrix"},
      {"not json", nullptr, "not a readable glTF 2.0 file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "{ broken";
    if (c.breakIt) {
      // A fresh copy for each case, so one case's damage cannot cause the next one's error.
      nlohmann::json j = good;
      c.breakIt(j);
      text = j.dump();
    }
    const std::string file = dir.write(std::string(c.name) + ".gltf", text).string();
    try {
      tl::loadModel(file);
      // Not fatal, so the remaining cases still run when one broken file loads.
      ADD_FAILURE() << "loaded";
    } catch (const tl::EngineError& e) {
      const std::string what = e.what();
      // The message must hold both the path and the field, so an error raised for some other
      // reason does not pass.
      EXPECT_NE(what.find(file), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}

}  // namespace
