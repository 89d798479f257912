// Material and sound clip fields of the game's own content: a path that is missing, a file that
// does not load, or a value that is no path is an error naming the file, the object and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/data/DataFixture.h"

namespace {

namespace fs = std::filesystem;

class MaterialAndSoundFields : public data_test::DataFixture {
 protected:
  std::string source() const override { return TURFLINE_CONTENT_DIR; }
  // Changes the first match only. When the text is missing, the assertion records a failure and
  // leaves this helper before the write, so the file stays as it was while the calling case goes
  // on.
  void replaceIn(const std::string& rel, const std::string& from, const std::string& to) {
    std::string text = read(rel);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << rel << " has no " << from;
    text.replace(at, from.size(), to);
    write(rel, text);
  }
};

// Breaks either the asset or the path to it, then loads the template that holds the field. The
// problem has to name that template, even when the fault lies in the material or sound file.
TEST_F(MaterialAndSoundFields, ABadPathNamesTheFileTheObjectAndTheField) {
  const std::string barracks = "templates/Barracks.json";
  const std::string unit = "templates/ArmyUnit_T3.json";
  const std::string attack = "templates/AttackZone.json";
  struct Case {
    const char* what;
    std::string file;
    // Runs only after the loop has made a fresh copy; an edit made while the table is built would
    // be wiped out.
    std::function<void()> breakIt;
    const char* field;
    const char* message;
  } cases[] = {
      {"missing material", barracks, [&] { fs::remove(fs::path(dir()) / "materials/barracks_neutral.json"); },
       "CaptureTriggerHandler.neutralMatFile", "missing material file 'materials/barracks_neutral.json'"},
      {"broken material", barracks, [&] { write("materials/barracks_neutral.json", R"({"color": "red"})"); },
       "CaptureTriggerHandler.neutralMatFile", "material 'materials/barracks_neutral.json' does not load"},
      {"material not a path", barracks,
       [&] {
         replaceIn(barracks, R"("neutralMatFile": "materials/barracks_neutral.json")", R"("neutralMatFile": 7)");
       },
       "CaptureTriggerHandler.neutralMatFile", "expects an asset path"},
      {"material outside the content", barracks,
       [&] {
         replaceIn(barracks, R"("neutralMatFile": "materials/barracks_neutral.json")",
                   R"("neutralMatFile": "../barracks_neutral.json")");
       },
       "CaptureTriggerHandler.neutralMatFile", "outside the content folder"},
      {"missing sound", unit, [&] { fs::remove(fs::path(dir()) / "sounds/pistol_shot.sound.json"); }, "WeaponSoundSetter.shootSound",
       "missing sound file 'sounds/pistol_shot.sound.json'"},
      {"broken sound in a list", attack, [&] { write("sounds/battle_cry_2.sound.json", "{"); }, "AttackSoundsManager.audioClips",
       "item 1: sound 'sounds/battle_cry_2.sound.json' does not load"},
  };
  for (const Case& c : cases) {
    // The cases share one folder path, and libraries are looked up by folder, so without the reset
    // a template loaded for an earlier case could answer for this one.
    tl::data::resetLibraries();
    // The old copy must go first: a plain recursive copy reports an error on files that already
    // exist, and the damage of the last case would remain.
    fs::remove_all(dir());
    fs::copy(source(), dir(), fs::copy_options::recursive);
    c.breakIt();
    try {
      lib().loadTemplate(c.file);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const tl::data::DataError& e) {
      bool found = false;
      // One match among the problems is enough. File and field are compared whole and the message
      // by a part of it, while the object only has to be non-empty.
      for (auto& p : e.problems())
        found = found || (p.file == c.file && !p.object.empty() && p.field == c.field &&
                          p.message.find(c.message) != std::string::npos);
      EXPECT_TRUE(found) << c.what << " gave:\n" << e.what();
    }
  }
}

}  // namespace
