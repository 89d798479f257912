// Content past every sane limit: nesting that would exhaust the stack, floats that are not
// finite, and a build list that names something other than a scene. Each is a problem like any
// other (file, object path, field); nothing crashes.
#include <gmock/gmock.h>

#include "DataFixture.h"
#include "RunBinary.h"

namespace data_test {
namespace {

using ::testing::HasSubstr;

// Builds a chain of objects, each the only child of the one before, by growing the opening and
// closing halves together. Depth 2 gives {"name": "N0", "children": [{"name": "N1", "children":
// []}]}. Each step adds two JSON levels, an object and an array; depth 0 gives an empty string.
std::string nestedChildren(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
    close += "]}";
  }
  return open + close;
}

// Depth 3 gives [[[]]], so the depth is exactly the number of arrays and the innermost one is
// empty.
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Checks the folder inside the test's own process, one line per problem, so a stack overflow here
// would end the test program itself.
std::string allProblems(const std::string& dir) {
  std::string out;
  for (auto& p : tl::data::checkContent(dir)) out += p.line() + "\n";
  return out;
}

// The game's own content, copied so that files can be added and broken.
class ContentLimits : public DataFixture {
  std::string source() const override { return TURFLINE_CONTENT_DIR; }
};

// The 256 limit counts arrays and objects together. In DeepChildren the scene object and its
// objects array are levels 1 and 2, N0 is level 3 and each further child is two deeper, so N127 is
// level 3 + 2 * 127 = 257. That is why the expected path ends there, with its middle cut out.
TEST_F(ContentLimits, DeepNestingIsAProblemForTheCheckAndTheRunNotACrash) {
  write("scenes/DeepChildren.json", R"({"name": "DeepChildren", "objects": [)" + nestedChildren(10000) + "]}");
  write("scenes/DeepField.json", R"({"name": "DeepField", "objects": [{"name": "Crate", "components": [
      {"type": "Transform", "fields": {"x": )" + nestedArrays(50000) + "}}]}]}");
  write("templates/DeepTemplate.json", R"({"root": {"name": "T", "overrides": )" + nestedArrays(50000) + "}}");
  write("settings/DeepSettings.json", R"({"type": "TimerScriptableObject", "fields": {"a": )" + nestedArrays(50000) + "}}");
  write("materials/deep.json", R"({"color": )" + nestedArrays(50000) + "}");
  write("sounds/deep.sound.json", R"({"layers": )" + nestedArrays(50000) + "}");
  // The check reads the folder, but the run goes by the build list, so the deep scene has to be
  // listed for the second half of the test.
  replace("build.json", "\"scenes/Level01.json\"", "\"scenes/DeepChildren.json\"");

  auto check = testing_support::turfline("check " + dir());
  EXPECT_EQ(check.code, 1) << check.out;
  // The pieces are searched for one by one. The field path of DeepField is itself cut short, so
  // its reason is a separate entry; the material and the sound are only expected to be named as
  // not loading.
  for (const char* line : {"scenes/DeepChildren.json: object 'N0/N1/N2/N3/.../N124/N125/N126/N127': nested deeper than 256",
                           "scenes/DeepField.json: object 'Crate': field 'components[0].fields.x...", "nested deeper than 256",
                           "templates/DeepTemplate.json: object 'T': field 'overrides[0][0][0]",
                           "settings/DeepSettings.json: field 'fields.a[0][0]", "materials/deep.json: material does not load",
                           "sounds/deep.sound.json: sound does not load"})
    EXPECT_THAT(check.out, HasSubstr(line));

  // The data folder lies inside the temporary copy, so TearDown removes whatever the run saves
  // there.
  auto run = testing_support::turfline("run --headless --frames 2 --data-dir " + dir() + "/data --content " + dir());
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_THAT(run.out, HasSubstr("scenes/DeepChildren.json: object 'N0/N1/N2/N3/"));
}

// Arrays nested 10^3 to 10^6 deep as a field's value or an array element, with 0 to 3 more
// keys after them in the same object: refused while parsing, before any document is built (an
// ordered object copies its entries recursively when it grows, which a deep one overflows).
TEST_F(ContentLimits, GeneratedDeepNestingAtEveryPositionIsRefusedByTheCheckAndTheRun) {
  // Collects the names of 4 depths * 2 positions * 4 key counts = 32 scenes, in the order in which
  // the run loop below goes through them.
  std::vector<std::string> scenes;
  for (int depth : {1000, 10000, 100000, 1000000})
    for (bool asElement : {false, true})
      for (int keysAfter = 0; keysAfter <= 3; ++keysAfter) {
        // As an element, the deep array comes second, after a plain 1, so the parser is already
        // inside a started array when it meets the nesting.
        std::string value = asElement ? "[1, " + nestedArrays(depth) + "]" : nestedArrays(depth);
        std::string more;
        // Two keys after give , "k0": [0], "k1": [1] and land beside x in the same fields object.
        for (int k = 0; k < keysAfter; ++k) more += ", \"k" + std::to_string(k) + "\": [" + std::to_string(k) + "]";
        // The name holds the whole case: depth 1000 as an element with 2 keys after it is
        // Deep1000E2, so a failure tells which shape caused it.
        const std::string name = "Deep" + std::to_string(depth) + (asElement ? "E" : "V") + std::to_string(keysAfter);
        write("scenes/" + name + ".json", R"({"name": ")" + name + R"(", "objects": [{"name": "Crate", "components": [
            {"type": "Transform", "fields": {"x": )" + value + more + "}}]}]}");
        scenes.push_back(name);
      }

  auto check = testing_support::turfline("check " + dir());
  // The output covers 32 broken files, so a failure prints only its first 2000 characters.
  EXPECT_EQ(check.code, 1) << check.out.substr(0, 2000);
  for (const std::string& name : scenes)
    EXPECT_THAT(check.out, HasSubstr("scenes/" + name + ".json: object 'Crate': field 'components[0].fields.x"));

  // Each round must replace the entry the round before put in, because Level01 is gone from the
  // list after the first one and replace fails on text it cannot find. It also keeps a single deep
  // scene in the list at a time, so the problem the run names belongs to this round.
  std::string previous = "scenes/Level01.json";
  for (const std::string& name : scenes) {
    replace("build.json", "\"" + previous + "\"", "\"scenes/" + name + ".json\"");
    previous = "scenes/" + name + ".json";
    auto run = testing_support::turfline("run --headless --frames 2 --data-dir " + dir() + "/data --content " + dir());
    EXPECT_EQ(run.code, 1) << name << ": " << run.out;
    EXPECT_THAT(run.out, HasSubstr(previous + ": object 'Crate': field 'components[0].fields.x")) << name;
    EXPECT_THAT(run.out, HasSubstr("nested deeper than 256 arrays and objects")) << name;
  }
}

// Other JSON files the game reads (input scripts, materials, sounds) are limited the same way.
TEST_F(ContentLimits, DeepAssetsAndInputScriptsAreRefusedWhileParsing) {
  write("materials/deep.json", R"({"color": )" + nestedArrays(200000) + R"(, "floats": {}})");
  write("sounds/deep.sound.json", R"({"layers": [)" + nestedArrays(200000) + R"(], "volume": 1})");
  const std::string out = allProblems(dir());
  EXPECT_THAT(out, HasSubstr("materials/deep.json: material does not load"));
  EXPECT_THAT(out, HasSubstr("sounds/deep.sound.json: sound does not load"));

  // The script sits in the root of the copy and is reached only through --input; its problem is
  // named by the path inside the script, events[0].keys.
  write("deep-input.json", R"({"events": [{"frame": 1, "keys": )" + nestedArrays(200000) + R"(, "frames": 2}]})");
  auto run = testing_support::turfline("run --headless --frames 2 --data-dir " + dir() + "/data --content " + dir() +
                                       " --input " + dir() + "/deep-input.json");
  EXPECT_NE(run.code, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("deep-input.json: events[0].keys"));
  EXPECT_THAT(run.out, HasSubstr("nested deeper than 256 arrays and objects"));
}

TEST_F(ContentLimits, ObjectsAndTemplatesNestedTooDeepAreNamedAtTheirObject) {
  // Forty children make 2 + 2 * 40 = 82 JSON levels, well under 256, so the parser lets them
  // through and the separate limit of 32 object levels has to catch them. N0 to N31 fill those 32
  // levels, so the problem is placed at the children of N31.
  write("scenes/Tower.json", R"({"name": "Tower", "objects": [)" + nestedChildren(40) + "]}");
  // Ten templates, each holding an instance of the next.
  for (int i = 0; i < 10; ++i)
    write("templates/Doll" + std::to_string(i) + ".json",
          i == 9 ? R"({"root": {"name": "Doll9"}})"
                 : R"({"root": {"name": "Doll)" + std::to_string(i) + R"(", "children": [{"template": "templates/Doll)" +
                       std::to_string(i + 1) + R"(.json"}]}})");
  std::string out = allProblems(dir());
  EXPECT_THAT(out, HasSubstr("scenes/Tower.json: object 'N0/N1/N2/N3/N4/N5/N6/N7/N8/N9/N10/N11/N12/N13/N14/N15/N16/N17/"
                             "N18/N19/N20/N21/N22/N23/N24/N25/N26/N27/N28/N29/N30/N31': field 'children': objects nested "
                             "deeper than 32 levels"));
  EXPECT_THAT(out, HasSubstr("templates nested deeper than 8 levels"));
  // Doll9 has no children and is sound on its own, so a problem with the chain above it must not
  // mention its file.
  EXPECT_THAT(out, Not(HasSubstr("Doll9.json")));
}

TEST_F(ContentLimits, AssetFloatsHaveTheLimitsOfSceneFields) {
  struct Case {
    const char* file;
    const char* text;
    const char* mentions;
  };
  // The values 1e39, -1e300 and 1e300 are finite as doubles but past the largest float, about
  // 3.4e38, so testing the parsed double alone would let them turn infinite when narrowed. 1e400
  // is past the double range as well. The cases spread over colors, named floats, vectors, mesh
  // vertices and sound layers.
  const Case cases[] = {
      {"materials/hot.json", R"({"color": [1e39, 0, 0]})", "materials/hot.json: material does not load"},
      {"materials/glow.json", R"({"floats": {"_Power": -1e300}})", "materials/glow.json: material does not load"},
      {"materials/huge.json", R"({"color": [1, 0, 0], "vectors": {"_Center": [1e400, 0, 0]}})",
       "materials/huge.json: material does not load"},
      {"meshes/far.json", R"({"vertices": [[1e300, 0, 0], [0, 1, 0], [0, 0, 1]]})", "meshes/far.json: mesh does not load"},
      {"sounds/long.sound.json", R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 1e39}]})",
       "sounds/long.sound.json: sound does not load"},
  };
  // All the files are written before the one check, so a check that stopped at the first bad asset
  // would fail the loop below.
  for (const Case& c : cases) write(c.file, c.text);
  std::string out = allProblems(dir());
  for (const Case& c : cases) EXPECT_THAT(out, HasSubstr(c.mentions)) << c.file;
  EXPECT_THAT(out, HasSubstr("finite number"));
}

// Both wrong entries are in place before the single run, so each must be reported with its own
// position in the list and the kind of file it really is.
TEST_F(ContentLimits, TheCheckRefusesABuildListThatNamesATemplateOrASettingsAsset) {
  replace("build.json", "\"scenes/Level02.json\"", "\"templates/LevelUI.json\"");
  replace("build.json", "\"scenes/Level03.json\"", "\"settings/RefreshCitiesLvls.json\"");
  auto check = testing_support::turfline("check " + dir());
  EXPECT_EQ(check.code, 1) << check.out;
  EXPECT_THAT(check.out, HasSubstr("build.json: field 'scenes[2]': 'templates/LevelUI.json' is a template, not a scene"));
  EXPECT_THAT(check.out,
              HasSubstr("build.json: field 'scenes[3]': 'settings/RefreshCitiesLvls.json' is a settings asset, not a scene"));
}

}  // namespace
}  // namespace data_test
