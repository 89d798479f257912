/*
 * Loads content files, saves them and compares the outcome, so that a value the save code drops or
 * alters shows up as a difference. The parameterised suite walks a whole content folder: an asset
 * is loaded and saved, that output is written under "saved/", then loaded and saved again, and
 * sameJson compares the two saves. Because save is compared with save, the source text may be laid
 * out in its own way. The Zoo test then checks single values and where references point after a
 * reload.
 */
#include <cmath>

#include "DataFixture.h"

namespace data_test {
namespace {

// Equal JSON, numbers within float rounding (rotations go through quaternions).
bool sameJson(const tl::data::Json& a, const tl::data::Json& b, std::string& where) {
  // Numbers are compared before types, so an integer 1 equals a float 1.0. The tolerance grows
  // with the value: 0.0001 up to 1, but 0.2 for 2000. A pair that fails both tests drops to the
  // bottom and is reported there.
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    if (std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(x))) return true;
    // An angle may come back as 360 instead of 0.
    if (std::fabs(std::fabs(x - y) - 360.0) <= 1e-3) return true;
  } else if (a.type() == b.type() && (a.is_object() || a.is_array()) && a.size() == b.size()) {
    if (a.is_object()) {
      // With equal sizes, finding each key of a in b proves that both hold the same keys. Each
      // level puts its key in front of the message on the way out, as in "objects.0.layer.3 vs 4".
      for (auto& [key, value] : a.items())
        if (!b.contains(key) || !sameJson(value, b[key], where)) return where = key + "." + where, false;
    } else {
      for (size_t i = 0; i < a.size(); ++i)
        if (!sameJson(a[i], b[i], where)) return where = std::to_string(i) + "." + where, false;
    }
    return true;
  } else if (a == b) {
    return true;
  }
  where = a.dump() + " vs " + b.dump();
  return false;
}

class RoundTrip : public DataFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string source() const override { return GetParam(); }

  // Builds a scene document with no hook running and writes it out.
  tl::data::Json buildAndSave(tl::Engine& engine, const tl::data::SceneDoc& doc) {
    // The scope lives until the return value is made, so saving happens inside it too; only the
    // JSON outlives the scene.
    tl::Scene scene(engine, doc.name, 0);
    tl::Scene::BuildScope scope(scene);
    tl::data::buildScene(doc, scene);
    return tl::data::saveScene(scene);
  }
  tl::data::Json saveTemplate(tl::Engine& engine, const std::string& path) {
    tl::Scene scene(engine, "Template", 0);
    tl::Scene::BuildScope scope(scene);
    lib().loadTemplate(path)->build(scene, nullptr);
    return tl::data::saveScene(scene);
  }
};

TEST_P(RoundTrip, LoadSaveLoadGivesTheSameScene) {
  tl::Engine engine;
  lib().project().applyTo(engine);
  int checked = 0;
  // The paths are gathered first because the loop below writes into the same folder; walking it
  // live could pick up files under "saved/".
  std::vector<std::string> files;
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir()))
    if (entry.path().extension() == ".json") files.push_back(std::filesystem::relative(entry.path(), dir()).generic_string());
  for (const std::string& rel : files) {
    if (rel == "project.json" || rel == "build.json") continue;
    if (tl::data::registry().assetKindOf(rel)) continue;  // materials, sounds and the like
    tl::data::Json text = lib().readJson(rel);
    tl::data::Json first;
    if (text.contains("objects")) first = buildAndSave(engine, lib().loadScene(rel));
    else if (text.contains("root")) first = saveTemplate(engine, rel);
    else if (text.contains("type")) {
      std::string type = text["type"].get<std::string>();
      first = tl::data::saveSettings(type, lib().loadSettings(rel).get(), engine.layers());
      write("saved/" + rel, first.dump(2));
      tl::data::Json second = tl::data::saveSettings(type, lib().loadSettings("saved/" + rel).get(), engine.layers());
      std::string where;
      EXPECT_TRUE(sameJson(first, second, where)) << rel << " differs at " << where;
      ++checked;
      continue;
    } else {
      ADD_FAILURE() << rel << " is not a scene, template or settings asset";
      continue;
    }
    write("saved/" + rel, first.dump(2));
    // A template was saved as a scene holding it, so both kinds reload through loadScene.
    tl::data::Json second = buildAndSave(engine, lib().loadScene("saved/" + rel));
    std::string where;
    EXPECT_TRUE(sameJson(first, second, where)) << rel << " differs at " << where;
    // Two empty saves would compare equal, so emptiness has to fail on its own.
    EXPECT_FALSE(first["objects"].empty()) << rel;
    ++checked;
  }
  // A folder with nothing to compare must not pass.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Content, RoundTrip, ::testing::Values(TURFLINE_CONTENT_DIR, TURFLINE_TEST_SCENES_DIR),
                         [](const auto& info) { return info.index == 0 ? std::string("Game") : std::string("TestScenes"); });

class SavedZoo : public DataFixture {};

TEST_F(SavedZoo, KeepsValuesAndWhereReferencesPoint) {
  tl::Engine engine;
  lib().project().applyTo(engine);
  tl::Scene scene(engine, "Zoo", 0);
  {
    tl::Scene::BuildScope scope(scene);
    tl::data::buildScene(lib().loadScene("scenes/Zoo.json"), scene);
  }
  write("scenes/Saved.json", tl::data::saveScene(scene).dump());
  tl::Scene again(engine, "Saved", 0);
  {
    tl::Scene::BuildScope scope(again);
    tl::data::buildScene(lib().loadScene("scenes/Saved.json"), again);
  }
  auto* z = again.findObject("Zoo")->getComponent<TestZoo>();
  EXPECT_EQ(z->i, 7);
  EXPECT_EQ(z->mood, Mood::Angry);
  EXPECT_EQ(z->mask.bits, (1u << 3) | (1u << 8) | (1u << 9));
  EXPECT_EQ(z->object->path(), "Zoo/Child");
  // The reference has to land on the reloaded scene's own component; the first scene is still
  // alive here, and its target would not match.
  EXPECT_EQ(z->click.target.tryGet(), again.findObject("Target")->getComponent<TestTarget>());
  EXPECT_EQ(z->click.operation, "Hit");
  auto* a = again.findObject("TurretA")->getComponent<TestZoo>();
  EXPECT_EQ(a->target->hits, 3);
  EXPECT_EQ(a->object->path(), "TurretA/Barrel");
  EXPECT_EQ(a->spawn.path, "templates/Turret.json");
  EXPECT_TRUE(a->spawn);
}

}  // namespace
}  // namespace data_test
