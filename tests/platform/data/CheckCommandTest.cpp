/*
 * Runs the check command on a private copy of the game content and reads its exit code and its
 * printed problems. A test first edits the copy through the fixture's write or replace, then calls
 * runCheck, since the command sees only what is on disk. The first test leaves the copy as it is
 * and fixes the baseline: without it, a failing code in the later tests could come from the
 * content itself.
 */
#include "DataFixture.h"
#include "RunBinary.h"

namespace data_test {
namespace {

std::string runCheck(const std::string& dir, int* exitCode) { return testing_support::runBinary("check " + dir, exitCode); }

class CheckCommand : public DataFixture {
  std::string source() const override { return TURFLINE_CONTENT_DIR; }
};

TEST_F(CheckCommand, TheGameContentIsSound) {
  // Starting at -1 keeps a run that sets no code from passing as 0; the tests that expect a
  // failure start at 0 for the same reason.
  int code = -1;
  std::string out = runCheck(dir(), &code);
  EXPECT_EQ(code, 0) << out;
}

TEST_F(CheckCommand, OneBrokenFileIsNamedAndFailsTheCheck) {
  write("scenes/Broken.json",
        "{\"name\": \"Broken\", \"objects\": [{\"name\": \"Main Camera\", \"tag\": \"MainCamra\"}]}");
  write("templates/Broken.json", "{\"root\": {\"name\": \"X\", \"components\": [{\"type\": \"Nothing\"}]}}");
  int code = 0;
  std::string out = runCheck(dir(), &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("scenes/Broken.json: object 'Main Camera': field 'tag': unknown tag 'MainCamra'"), std::string::npos)
      << out;
  EXPECT_NE(out.find("templates/Broken.json: object 'X': field 'components': unknown component type 'Nothing'"),
            std::string::npos)
      << out;
  // Level03 is untouched, so its name in the output would mean that good files are reported too.
  EXPECT_EQ(out.find("Level03"), std::string::npos) << out;
}

TEST_F(CheckCommand, BrokenMaterialSoundAndAnimationFilesAreNamed) {
  // All three texts are well-formed JSON of the wrong shape, so the refusal has to come from
  // loading them and not from parsing.
  write("materials/broken.json", "{\"color\": \"red\"}");
  write("sounds/broken.sound.json", "{\"layers\": 3}");
  write("animation/broken.graph.json", "[]");
  int code = 0;
  std::string out = runCheck(dir(), &code);
  EXPECT_NE(code, 0);
  for (const char* file : {"materials/broken.json: material does not load", "sounds/broken.sound.json: sound does not load",
                           "animation/broken.graph.json: animation graph does not load"})
    EXPECT_NE(out.find(file), std::string::npos) << file << "\n" << out;
  EXPECT_EQ(out.find("house_wall"), std::string::npos) << "good files are not reported" << out;
}

TEST_F(CheckCommand, BuildListAndProjectFaultsAreReported) {
  replace("build.json", "scenes/Level10.json", "scenes/Level11.json");
  int code = 0;
  std::string out = runCheck(dir(), &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("build.json: field 'scenes': missing scene 'scenes/Level11.json'"), std::string::npos) << out;

  // The build list fault is still on disk here, so the search for the project.json line is what
  // ties this run to the new fault.
  replace("project.json", "\"physicsStep\": 0.02", "\"physicsStep\": -1");
  out = runCheck(dir(), &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("project.json: field 'physicsStep'"), std::string::npos) << out;
  out = runCheck(dir() + "/nowhere", &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("no such content folder"), std::string::npos) << out;
}

}  // namespace
}  // namespace data_test
