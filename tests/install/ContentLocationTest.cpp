// Where the binary looks for its content: --content, then TURFLINE_CONTENT, then the installed
// content beside the binary, then the source tree; a folder asked for is never passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "game/ContentLocation.h"

namespace {

namespace fs = std::filesystem;
using game::ContentSearch;
using testing_support::TempDir;

class ContentLocation : public ::testing::Test {
 protected:
  // prefix/bin/turfline beside prefix/share/turfline/content, a source tree, and a folder that
  // is no content.
  fs::path content(const std::string& name) {
    fs::path dir = root.path() / name;
    fs::create_directories(dir);
    // This file is what makes a folder count as content; a test removes it to make the folder stop
    // counting.
    root.write(name + "/build.json", "{}");
    return dir;
  }
  // Fills in the two fallback places only; option and environment stay unset for each test to
  // choose.
  ContentSearch search() const {
    ContentSearch s;
    // Nothing is created at this path. It serves as the starting point for besideBinary, which
    // leads from prefix/bin to prefix/share/turfline/content.
    s.executable = root.path() / "prefix" / "bin" / "turfline";
    s.besideBinary = "../share/turfline/content";
    s.sourceTree = (root.path() / "source" / "content").string();
    return s;
  }
  TempDir root;
};

TEST_F(ContentLocation, TheFirstPlaceThatHoldsContentIsUsed) {
  const fs::path installed = content("prefix/share/turfline/content");
  const fs::path source = content("source/content");
  const fs::path mine = content("mine");
  struct Case {
    const char* what;
    // An unset value and an empty string are different inputs here, and one case checks that an
    // empty environment value is treated as unset.
    std::optional<std::string> option, environment;
    bool installedThere;
    fs::path expected;
    std::string reason;
  };
  // The order matters: the last case deletes the installed build.json and nothing puts it back, so
  // cases that need the installed content must come before it.
  const Case cases[] = {
      {"--content first", mine.string(), source.string(), true, mine, "--content"},
      {"then TURFLINE_CONTENT", std::nullopt, mine.string(), true, mine, "TURFLINE_CONTENT"},
      {"an empty TURFLINE_CONTENT is unset", std::nullopt, std::string(), true, installed, "beside the binary"},
      {"then beside the binary", std::nullopt, std::nullopt, true, installed, "beside the binary"},
      {"then the source tree", std::nullopt, std::nullopt, false, source, "the source tree"},
  };
  for (const Case& c : cases) {
    if (!c.installedThere) fs::remove(installed / "build.json");
    ContentSearch s = search();
    s.option = c.option;
    s.environment = c.environment;
    game::ContentPlace place = game::findContent(s);
    // Both sides are canonicalised because the same folder can be spelled differently, for
    // instance with the ".." from besideBinary.
    EXPECT_EQ(fs::weakly_canonical(place.dir), fs::weakly_canonical(c.expected)) << c.what;
    EXPECT_EQ(place.reason, c.reason) << c.what;
  }
}

TEST_F(ContentLocation, NoContentNamesEveryPlaceLooked) {
  ContentSearch s = search();
  // Caught by hand because the message itself is checked: it has to list each place with its
  // reason and tell the user how to name a folder.
  try {
    game::findContent(s);
    FAIL() << "found content where there is none";
  } catch (const game::ContentNotFound& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find((root.path() / "prefix/share/turfline/content").string() + " (beside the binary)"), std::string::npos) << what;
    EXPECT_NE(what.find(s.sourceTree + " (the source tree)"), std::string::npos) << what;
    EXPECT_NE(what.find("--content DIR or TURFLINE_CONTENT"), std::string::npos) << what;
  }
  // A binary with no source tree looks beside itself only.
  s.sourceTree.clear();
  // An empty sourceTree adds no place to the list, which leaves the one beside the binary.
  ASSERT_EQ(game::contentPlaces(s).size(), 1u);
}

TEST_F(ContentLocation, AFolderAskedForIsUsedOrRefusedNeverPassedOver) {
  // Valid installed content is present on purpose: a search that fell through would succeed, so
  // the exception shows that it stopped at the requested folder.
  content("prefix/share/turfline/content");
  // This folder is never created.
  const std::string notContent = (root.path() / "typo").string();
  for (bool byOption : {true, false}) {
    ContentSearch s = search();
    (byOption ? s.option : s.environment) = notContent;
    try {
      game::findContent(s);
      FAIL() << "passed over " << notContent;
    } catch (const game::ContentNotFound& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(notContent + " (given by " + (byOption ? "--content" : "TURFLINE_CONTENT") + ")"), std::string::npos)
          << what;
      // The fallback must not even be mentioned, since it was not looked at.
      EXPECT_EQ(what.find("beside the binary"), std::string::npos) << what;
    }
  }
}

}  // namespace
