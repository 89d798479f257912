// An instance's overrides reach the parts of template instances nested inside its template, by the
// nested instance's name, both to hide a part and to set a field; a path that names nothing is a
// problem naming the file, the instance and the field.
#include "DataFixture.h"
#include "TestSupport.h"

namespace data_test {
namespace {

using testing_support::kFrame;

class NestedOverrides : public DataFixture {
 protected:
  void SetUp() override {
    // The base must run first: it registers the types and makes the folder that the writes below
    // go into.
    DataFixture::SetUp();
    // Pads: a set of parts; Home places it as "PadsSet" (setting one of its fields itself) and,
    // as "Spare", through Alias, a template whose root is an instance of Pads; Town places Home.
    write("templates/Pads.json", R"({"root": {"name": "Pads", "components": [{"type": "TestTarget", "fields": {"hits": 1}}],
      "children": [
        {"name": "CountPad", "components": [{"type": "TestTarget"}]},
        {"name": "LevelPad", "components": [{"type": "TestTarget"}],
         "children": [{"name": "Label", "components": [{"type": "TestTarget"}]}]}]}})");
    // Adds a layer with no parts of its own, so a path such as Spare/LevelPad has to be followed
    // through Alias into Pads.
    write("templates/Alias.json", R"({"root": {"template": "templates/Pads.json", "name": "Alias"}})");
    // CountPad is set to 2 here, one layer below the level, which gives the level's own override
    // something to win against.
    write("templates/Home.json", R"({"root": {"name": "Home", "children": [
      {"template": "templates/Pads.json", "name": "PadsSet",
       "overrides": [{"object": "CountPad", "component": "TestTarget", "field": "hits", "value": 2}]},
      {"template": "templates/Alias.json", "name": "Spare"},
      {"name": "Yard"}]}})");
    write("templates/Town.json", R"({"root": {"name": "Town", "children": [{"template": "templates/Home.json"}]}})");
    // The only scene in the list, so loadScene(0) opens the level written by the test.
    write("build.json", R"({"scenes": ["scenes/Level.json"]})");
  }
  // Takes the overrides as JSON text, with commas between them, and gives them to HomeA alone.
  // HomeB stays as the template made it, for comparison, and the Town entry always hides a pad two
  // instances down. That entry has no name, so the object is found under the name of its
  // template's root.
  void writeLevel(const std::string& overrides) const {
    write("scenes/Level.json", R"({"name": "Level", "objects": [
      {"template": "templates/Home.json", "name": "HomeA", "overrides": [)" + overrides + R"(]},
      {"template": "templates/Home.json", "name": "HomeB"},
      {"template": "templates/Town.json", "overrides": [{"object": "Home/PadsSet/CountPad", "active": false}]}]})");
  }
  // Looks an object up by its full path, inactive ones included, because Label has to be read
  // below a hidden LevelPad. The object must have a TestTarget, since the component is used
  // without a check.
  int hits(tl::Engine& engine, const std::string& path) const {
    tl::GameObject* o = nullptr;
    // Keeps the first match: once o is set, the condition is false and o is assigned to itself.
    engine.scene().visit([&](tl::GameObject& g) { o = !o && g.path() == path ? &g : o; }, true);
    // ADD_FAILURE does not leave the function, so a missing object also needs the -1 below to let
    // the test go on.
    if (!o) ADD_FAILURE() << "no object " << path;
    return o ? o->getComponent<TestTarget>()->hits : -1;
  }
};

TEST_F(NestedOverrides, ReachThePartsOfANestedInstanceForActivityAndFields) {
  writeLevel(R"({"object": "PadsSet/LevelPad", "active": false},
                {"object": "PadsSet/CountPad", "component": "TestTarget", "field": "hits", "value": 7},
                {"object": "PadsSet/LevelPad/Label", "component": "TestTarget", "field": "hits", "value": 4},
                {"object": "PadsSet", "component": "TestTarget", "field": "hits", "value": 9},
                {"object": "Spare/LevelPad", "active": false})");
  tl::Engine engine;
  game::setUpEngine(engine, dir());
  engine.loadScene(0);
  engine.step(kFrame);
  tl::Scene& scene = engine.scene();

  EXPECT_EQ(scene.findObject("HomeA/PadsSet/LevelPad"), nullptr) << "hidden";
  EXPECT_NE(scene.findObject("HomeA/PadsSet/CountPad"), nullptr);
  // Three layers meet here: Pads sets nothing, Home sets 2 and the level sets 7, so the outermost
  // wins. HomeB, without the level's layer, shows 2.
  EXPECT_EQ(hits(engine, "HomeA/PadsSet/CountPad"), 7) << "the level's value wins over the home's own";
  EXPECT_EQ(hits(engine, "HomeA/PadsSet/LevelPad/Label"), 4) << "below a hidden part";
  EXPECT_EQ(hits(engine, "HomeA/PadsSet"), 9) << "the nested instance's root";
  EXPECT_EQ(scene.findObject("HomeA/Spare/LevelPad"), nullptr) << "through a template whose root is an instance";

  EXPECT_NE(scene.findObject("HomeB/PadsSet/LevelPad"), nullptr) << "another copy keeps its part";
  EXPECT_EQ(hits(engine, "HomeB/PadsSet/CountPad"), 2);
  // The 1 comes from Pads itself, so the 9 given to HomeA did not leak into the shared template.
  EXPECT_EQ(hits(engine, "HomeB/PadsSet"), 1);

  EXPECT_EQ(scene.findObject("Town/Home/PadsSet/CountPad"), nullptr) << "two instances deep";
  // Only CountPad was hidden, so its neighbour shows that the path hit one part and not the whole
  // set.
  EXPECT_NE(scene.findObject("Town/Home/PadsSet/LevelPad"), nullptr);
}

TEST_F(NestedOverrides, APathThatNamesNothingIsAProblemNamingFileObjectAndField) {
  const struct {
    const char* what;
    // The word override is special only after a member function's declarator, so it can name a
    // field here.
    const char* override;
    // A problem with hiding is reported under "active", one with setting a value under component
    // and field, as in "TestTarget.hits".
    const char* field;
    // Part of the expected text. For a path that breaks off, it names the deepest part reached:
    // PadsSet/LevelPad/Nope gets as far as PadsSet/LevelPad. Pads/LevelPad fails at its first
    // step, because the instance goes by its own name, PadsSet, and not by its template's.
    const char* message;
  } cases[] = {
      {"hiding a missing nested part", R"({"object": "PadsSet/Nope", "active": false})", "active",
       "the template has no object 'PadsSet/Nope': 'PadsSet' has no part 'Nope'"},
      {"setting a field of a missing nested part",
       R"({"object": "PadsSet/LevelPad/Nope", "component": "TestTarget", "field": "hits", "value": 1})", "TestTarget.hits",
       "the template has no object 'PadsSet/LevelPad/Nope': 'PadsSet/LevelPad' has no part 'Nope'"},
      {"a path through a plain part that lacks it", R"({"object": "Yard/CountPad", "active": false})", "active",
       "'Yard' has no part 'CountPad'"},
      {"a missing nested instance", R"({"object": "Pads/LevelPad", "active": false})", "active",
       "the template has no object 'Pads/LevelPad'"},
      {"a component the nested part does not have",
       R"({"object": "PadsSet/CountPad", "component": "TestZoo", "field": "i", "value": 1})", "TestZoo.i",
       "the template object has no TestZoo"},
      {"a wrong value for a nested part",
       R"({"object": "PadsSet/CountPad", "component": "TestTarget", "field": "hits", "value": "many"})", "TestTarget.hits",
       "expects an int"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rewrites the same Level.json, so the libraries are reset to keep an earlier case's
    // content out of this one.
    tl::data::resetLibraries();
    writeLevel(c.override);
    try {
      lib().loadScene("scenes/Level.json");
      // Reached only when loading did not throw, which means that the bad override was accepted.
      ADD_FAILURE() << "loaded";
    } catch (const tl::data::DataError& e) {
      // One problem must match in file, object, field and message together; further problems are
      // allowed. The file is the level, where the override is written, and not the template that
      // lacks the part.
      bool found = false;
      for (auto& p : e.problems())
        found = found || (p.file == "scenes/Level.json" && p.object == "HomeA" && p.field == c.field &&
                          p.message.find(c.message) != std::string::npos);
      EXPECT_TRUE(found) << e.what();
    }
  }
}

}  // namespace
}  // namespace data_test
