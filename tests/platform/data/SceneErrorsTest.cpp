/*
 * Proves that broken content is refused with a problem that names the file, the object and the
 * field. A table of single text edits drives the main test: each row changes one spot in a fresh
 * copy of the test scenes, loads the Zoo scene and looks for the expected problem among those of
 * the DataError. Two further tests follow the same kind of fault outward, first through engine
 * set-up, which must leave no scene behind, and then through the runner's exit code and output.
 * Every edit has to come before the load, which reads the files from disk.
 */
#include "DataFixture.h"
#include "RunBinary.h"
#include "TestSupport.h"

namespace data_test {
namespace {

// One edit and the problem it must cause. The text in what also becomes the test's name, so it has
// to stay unique among the rows even after its punctuation is replaced.
struct BrokenCase {
  const char* what;
  const char* file;  // file edited
  // Must occur in the file, or replace fails the test; only its first occurrence is changed, so it
  // needs enough context to hit the right spot.
  const char* from;
  const char* to;
  // The load starts from Zoo.json in every case, yet a fault inside a template must be reported
  // against the template, so the expected file is given separately.
  const char* problemFile;
  // The path of names from the top object down, as in Zoo/Child. A child without a name appears by
  // its place, as in Turret/Barrel/#0. Empty when the file does not even parse.
  const char* object;
  // Component and field joined by a dot, as in TestZoo.i, or a bare key such as tag or id when the
  // fault is not in a component's field.
  const char* field;
  // Only a part of the message, so wording around it may change without breaking the row.
  const char* message;
};

// GoogleTest finds this by the argument's namespace and prints the case by its words; without it,
// a failure would show the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

// List items are counted from zero: [1, true] is refused at item 1, its second entry. In the row
// for the template cycle, Turret gets itself as a child of its own Barrel, and the message spells
// out the chain of files that closes the loop. The rows on hiding swap a whole overrides list for
// one entry, so no other override can cause the problem.
const BrokenCase kBroken[] = {
    {"unknown type", "scenes/Zoo.json", "\"type\": \"TestTarget\"}", "\"type\": \"Nope\"}", "scenes/Zoo.json", "Target",
     "components", "unknown component type 'Nope'"},
    {"unknown field", "scenes/Zoo.json", "\"i\": 7", "\"eye\": 7", "scenes/Zoo.json", "Zoo", "TestZoo.eye", "unknown field"},
    {"wrong value type", "scenes/Zoo.json", "\"f\": 2.5", "\"f\": \"fast\"", "scenes/Zoo.json", "Zoo", "TestZoo.f",
     "expects a float"},
    {"int out of range", "scenes/Zoo.json", "\"i\": 7", "\"i\": 99999999999", "scenes/Zoo.json", "Zoo", "TestZoo.i",
     "expects an int"},
    // Above the signed 64-bit range the parser hands out an unsigned number, not a wrapped -1.
    {"int of 20 digits", "scenes/Zoo.json", "\"i\": 7", "\"i\": 18446744073709551615", "scenes/Zoo.json", "Zoo",
     "TestZoo.i", "expects an int"},
    {"list item of 20 digits", "scenes/Zoo.json", "\"ints\": [1, 2, 3]", "\"ints\": [1, 18446744073709551615]",
     "scenes/Zoo.json", "Zoo", "TestZoo.ints", "item 1: expects an int"},
    {"unknown enum name", "scenes/Zoo.json", "\"Angry\"", "\"Sad\"", "scenes/Zoo.json", "Zoo", "TestZoo.mood",
     "expects one of Calm, Angry"},
    {"short vector", "scenes/Zoo.json", "\"v3\": [1, 2, 3]", "\"v3\": [1, 2]", "scenes/Zoo.json", "Zoo", "TestZoo.v3",
     "expects an array of 3 numbers"},
    {"bad list item", "scenes/Zoo.json", "\"ints\": [1, 2, 3]", "\"ints\": [1, true]", "scenes/Zoo.json", "Zoo",
     "TestZoo.ints", "item 1: expects an int"},
    {"unknown layer in mask", "scenes/Zoo.json", "\"mask\": [\"PlayerLayer\"", "\"mask\": [\"Lava\"", "scenes/Zoo.json",
     "Zoo", "TestZoo.mask", "unknown layer 'Lava'"},
    {"dangling reference", "scenes/Zoo.json", "\"object\": {\"ref\": \"child\"}", "\"object\": {\"ref\": \"ghost\"}",
     "scenes/Zoo.json", "Zoo", "TestZoo.object", "dangling reference to 'ghost'"},
    {"reference to the wrong component", "scenes/Zoo.json", "\"target\": {\"ref\": \"target\"}",
     "\"target\": {\"ref\": \"child\"}", "scenes/Zoo.json", "Zoo", "TestZoo.target", "has no TestTarget"},
    {"unknown operation", "scenes/Zoo.json", "\"op\": \"Hit\"}", "\"op\": \"Kick\"}", "scenes/Zoo.json", "Zoo",
     "TestZoo.click", "unknown operation 'Kick' of TestTarget"},
    {"missing template", "scenes/Zoo.json", "\"spawn\": \"templates/Turret.json\"", "\"spawn\": \"templates/None.json\"",
     "scenes/Zoo.json", "Zoo", "TestZoo.spawn", "template 'templates/None.json' does not load"},
    {"missing settings asset", "scenes/Zoo.json", "\"tuning\": \"settings/Tuning.json\",",
     "\"tuning\": \"settings/Gone.json\",", "scenes/Zoo.json", "Zoo", "TestZoo.tuning", "settings/Gone.json"},
    {"missing asset file", "scenes/Zoo.json", "steel.mat", "iron.mat", "scenes/Zoo.json", "Zoo", "TestZoo.material",
     "missing asset file 'materials/iron.mat'"},
    {"unknown tag", "scenes/Zoo.json", "\"tag\": \"Enemy\"", "\"tag\": \"Boss\"", "scenes/Zoo.json", "Target", "tag",
     "unknown tag 'Boss'"},
    {"unknown override field", "scenes/Zoo.json", "\"field\": \"hits\"", "\"field\": \"misses\"", "scenes/Zoo.json",
     "TurretA", "TestTarget.misses", "unknown field of TestTarget"},
    {"override of a missing part", "scenes/Zoo.json", "\"object\": \"Barrel\"", "\"object\": \"Muzzle\"",
     "scenes/Zoo.json", "TurretA", "TestTarget.hits", "the template has no object 'Muzzle'"},
    {"duplicate id", "scenes/Zoo.json", "\"id\": \"child\"", "\"id\": \"target\"", "scenes/Zoo.json", "Zoo/Child", "id",
     "duplicate id 'target'"},
    {"broken template", "templates/Turret.json", "\"hits\": 0", "\"hits\": \"none\"", "templates/Turret.json",
     "Turret/Barrel", "TestTarget.hits", "expects an int"},
    {"template cycle", "templates/Turret.json", "\"name\": \"Barrel\",", "\"name\": \"Barrel\", \"children\": [{\"template\": \"templates/Turret.json\"}],",
     "templates/Turret.json", "Turret/Barrel/#0", "template", "template cycle: templates/Turret.json -> templates/Turret.json"},
    {"reference to a missing part of an instance", "scenes/Zoo.json", "\"object\": {\"ref\": \"turretA\"}",
     "\"object\": {\"ref\": \"turretA/muzzle\"}", "scenes/Zoo.json", "Second", "TestZoo.object",
     "dangling reference to 'turretA/muzzle'"},
    {"part of an instance without an id", "scenes/Zoo.json", "\"object\": {\"ref\": \"turretA\"}",
     "\"object\": {\"ref\": \"root/barrel\"}", "scenes/Zoo.json", "Second", "TestZoo.object",
     "dangling reference to 'root/barrel'"},
    {"id holding a slash", "scenes/Zoo.json", "\"id\": \"target\"", "\"id\": \"enemy/target\"",
     "scenes/Zoo.json", "Target", "id", "an id cannot hold '/'"},
    {"hiding a missing part", "scenes/Zoo.json", "\"overrides\": [{\"object\": \"Barrel\", \"component\": \"TestTarget\", \"field\": \"hits\", \"value\": 3}]",
     "\"overrides\": [{\"object\": \"Muzzle\", \"active\": false}]", "scenes/Zoo.json", "TurretA", "active",
     "the template has no object 'Muzzle'"},
    {"hiding with a non-boolean", "scenes/Zoo.json", "\"overrides\": [{\"object\": \"Barrel\", \"component\": \"TestTarget\", \"field\": \"hits\", \"value\": 3}]",
     "\"overrides\": [{\"object\": \"Barrel\", \"active\": \"no\"}]", "scenes/Zoo.json", "TurretA", "overrides",
     "expects {\"object\": \"Child/Path\", \"active\": true or false}"},
    {"hiding the instance's own root", "scenes/Zoo.json", "\"overrides\": [{\"object\": \"Barrel\", \"component\": \"TestTarget\", \"field\": \"hits\", \"value\": 3}]",
     "\"overrides\": [{\"object\": \"\", \"active\": false}]", "scenes/Zoo.json", "TurretA", "overrides",
     "expects {\"object\": \"Child/Path\", \"active\": true or false}"},
    {"malformed JSON", "scenes/Zoo.json", "\"objects\": [", "\"objects\": [[", "scenes/Zoo.json", "", "", "malformed JSON"},
};

// SetUp runs for each row, so every case starts from an unbroken copy and the edits never add up.
class SceneErrors : public DataFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SceneErrors, NameFileObjectAndField) {
  const BrokenCase& c = GetParam();
  replace(c.file, c.from, c.to);
  try {
    lib().loadScene("scenes/Zoo.json");
    FAIL() << c.what << ": loaded";
  } catch (const tl::data::DataError& e) {
    // One edit may cause several problems, so the expected one can stand anywhere in the list.
    // File, object and field must match exactly and within the same problem.
    bool found = false;
    for (auto& p : e.problems())
      found = found || (p.file == c.problemFile && p.object == c.object && p.field == c.field &&
                        p.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << c.what << " gave:\n" << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneErrors, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so
                           // "hiding the instance's own root" becomes
                           // hiding_the_instance_s_own_root.
                           std::string n = info.param.what;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

class SceneRefusal : public DataFixture {};

TEST_F(SceneRefusal, ABrokenLevelStopsTheGameBeforeAnySceneIsMade) {
  // 7.5 is a valid number but not an int, so the scene parses as JSON and fails at the typed
  // field.
  replace("scenes/Zoo.json", "\"i\": 7", "\"i\": 7.5");
  // The engine lives outside the throwing call so that its state can be looked at afterwards: the
  // refusal must come before a first scene is added, not after a partial start.
  tl::Engine engine;
  EXPECT_THROW(game::setUpEngine(engine, dir()), tl::data::DataError);
  EXPECT_EQ(engine.sceneCount(), 0);
  EXPECT_FALSE(engine.hasScene());
}

// The game's own content, copied so that one file can be broken.
class ContentCopy : public DataFixture {
  std::string source() const override { return TURFLINE_CONTENT_DIR; }
};

TEST_F(ContentCopy, TheRunnerExitsNonZeroNamingTheField) {
  // The broken level is not the one the game starts with, so two frames are enough only if the run
  // checks the listed levels up front instead of when each one opens.
  replace("scenes/Level03.json", "\"currentMoneyAmount\": 0", "\"currentMoneyAmount\": \"zero\"");
  auto [code, out] = testing_support::turfline("run --headless --frames 2 --content " + dir());
  EXPECT_NE(code, 0);
  // Fixes the whole printed form, file, object, field and message joined by colons, which the
  // table above compares only as separate parts.
  EXPECT_NE(out.find("scenes/Level03.json: object 'LevelRules': field 'MoneyManager.currentMoneyAmount': expects an int"), std::string::npos) << out;
}

}  // namespace
}  // namespace data_test
