// The turfline command line: refused requests exit 2 with a message naming what was wrong and
// touch nothing; --help prints the usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunBinary.h"
#include "TempDir.h"
#include "buildinfo/BuildInfo.h"

namespace {

using testing_support::CommandResult;
using testing_support::TempDir;
using testing_support::turfline;

// The player's own saved state lives under XDG_DATA_HOME; every run here points it at `home`, so
// a request that forgot its --data-dir shows up as files there.
CommandResult inHome(const TempDir& home, const std::string& args) {
  return testing_support::shell("env XDG_DATA_HOME='" + home.path().string() + "' " + std::string(TURFLINE_BINARY) + " " + args);
}

bool isEmptyFolder(const std::filesystem::path& dir) {
  return !std::filesystem::exists(dir) || std::filesystem::is_empty(dir);
}

TEST(CommandLine, RefusedRequestsExitTwoWithAMessageAndTouchNothing) {
  struct Case {
    std::string args;
    std::string mentions;
  };
  const Case cases[] = {
      // A value left out: the next option is not taken as the value, a last option is not ignored.
      {"run --headless --frames 1 --dump --data-dir d", "--dump expects a value"},
      {"run --headless --frames 1 --dump", "--dump expects a value"},
      {"prefs set Kept int 1 --data-dir", "--data-dir expects a value"},
      {"run --headless --input --frames 1", "--input expects a value"},
      // Numbers out of range or not numbers.
      {"run --headless --level 4294967297", "--level"},
      {"run --headless --frames 4294967296", "--frames"},
      {"run --headless --frames -1", "--frames"},
      {"run --headless --frames ten", "--frames"},
      {"run --headless --seconds nan", "--seconds"},
      {"run --headless --seconds inf", "--seconds"},
      {"run --headless --seconds 1e300", "--seconds"},
      {"run --headless --seconds -2", "--seconds"},
      {"run --headless --seed -5", "--seed"},
      {"run --headless --seed 18446744073709551616", "--seed"},
      {"play --frames 0", "--frames"},
      // Window sizes that are no size, or too small or large for a window.
      {"play --window 1280", "--window expects a size such as 1280x720"},
      {"play --window 1280x", "--window"},
      {"play --window x720", "--window"},
      {"play --window 100x100", "--window"},
      {"play --window 1280x720x3", "--window"},
      {"play --window 99999x720", "--window"},
      {"play --window -1280x720", "--window"},
      // Build indices the build list does not have.
      {"run --headless --level -1 --frames 1", "--level"},
      {"run --headless --level 11 --frames 1", "the build list has 11 scenes"},
      // Stray words, unknown options and commands.
      {"run --headless --frames 1 stray", "stray"},
      {"run --headless --frames 1 -x", "-x"},
      {"run --headless --bogus 1", "--bogus"},
      {"run --frames 1", "--headless"},
      {"run --headless --frames 1 --seconds 1", "--seconds"},
      {"check one two", "two"},
      {"prefs list extra", "extra"},
      {"teleport", "unknown command 'teleport'"},
      {"run --headless --frames 1 --log-level loud", "--log-level expects info, warning, error or off, got 'loud'"},
  };
  for (const auto& c : cases) {
    TempDir home;
    TempDir work;
    CommandResult r = testing_support::shell("env XDG_DATA_HOME='" + home.path().string() + "' sh -c 'cd \"" + work.path().string() +
                               "\" && exec " + TURFLINE_BINARY + " " + c.args + "'");
    EXPECT_EQ(r.code, 2) << c.args << " said: " << r.out;
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << " said: " << r.out;
    EXPECT_EQ(r.out.find("frames="), std::string::npos) << c.args << " ran: " << r.out;
    EXPECT_TRUE(isEmptyFolder(home.path())) << c.args << " wrote into the player's saved state";
    EXPECT_TRUE(isEmptyFolder(work.path())) << c.args << " wrote a file where it was started";
  }
}

TEST(CommandLine, HelpPrintsTheUsageAndExitsZero) {
  for (const char* args : {"--help", "-h", "help"}) {
    CommandResult r = turfline(args);
    EXPECT_EQ(r.code, 0) << args;
    EXPECT_NE(r.out.find("turfline run --headless"), std::string::npos) << args << " said: " << r.out;
    EXPECT_NE(r.out.find("turfline prefs list|get KEY"), std::string::npos) << args << " said: " << r.out;
  }
  const std::pair<const char*, const char*> perCommand[] = {
      {"run --help", "--seconds"}, {"play --help", "--screenshot"}, {"check --help", "--content"},
      {"prefs --help", "--data-dir"}, {"prefs set --help", "VALUE"}};
  for (const auto& [args, mentions] : perCommand) {
    CommandResult r = turfline(args);
    EXPECT_EQ(r.code, 0) << args;
    EXPECT_NE(r.out.find(mentions), std::string::npos) << args << " said: " << r.out;
  }
}

TEST(CommandLine, VersionNamesTheProjectVersion) {
  CommandResult r = turfline("--version");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "turfline " + buildinfo::versionText() + "\n");
  EXPECT_EQ(r.out.rfind("turfline " + buildinfo::version(), 0), 0u) << r.out;
}

// Players see warnings and errors only; --log-level, else TURFLINE_LOG, says otherwise. A damaged
// saved state makes a warning; the level's start makes information lines.
TEST(CommandLine, TheLogPrintsWhatItsLevelAsksFor) {
  struct Case {
    std::string environment, options;
    bool info, warning;
  };
  const Case cases[] = {
      {"", "", false, true},
      {"TURFLINE_LOG=info", "", true, true},
      {"TURFLINE_LOG=info", "--log-level warning", false, true},
      {"", "--log-level info", true, true},
      {"", "--log-level error", false, false},
      {"TURFLINE_LOG=off", "", false, false},
  };
  for (const Case& c : cases) {
    TempDir data;
    data.write("prefs.sqlite", "");
    CommandResult r = testing_support::shell("env " + c.environment + " " + TURFLINE_BINARY + " run --headless --level 1 --frames 5 --data-dir '" +
                                             data.path().string() + "' " + c.options);
    const std::string what = c.environment + " " + c.options + " said: " + r.out;
    EXPECT_EQ(r.code, 0) << what;
    EXPECT_NE(r.out.find("turfline: frames=5 "), std::string::npos) << what;
    EXPECT_EQ(r.out.find("[info]") != std::string::npos, c.info) << what;
    EXPECT_EQ(r.out.find("[warning]") != std::string::npos, c.warning) << what;
  }
  CommandResult r = testing_support::shell(std::string("env TURFLINE_LOG=loud ") + TURFLINE_BINARY + " run --headless --frames 1");
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("TURFLINE_LOG expects info, warning, error or off, got 'loud'"), std::string::npos) << r.out;
}

TEST(CommandLine, ValuesThatLookLikeOptionsAreStillValuesWhereTheyAreNumbers) {
  TempDir home;
  TempDir data;
  const std::string dir = " --data-dir '" + data.path().string() + "'";
  CommandResult r = inHome(home, "prefs set ChestGuns int -12" + dir);
  ASSERT_EQ(r.code, 0) << r.out;
  r = inHome(home, "prefs --data-dir '" + data.path().string() + "' get ChestGuns");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "int -12\n");
  r = inHome(home, "run --headless --frames=3 --seed 18446744073709551615 --level 1" + dir);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("frames=3 "), std::string::npos) << r.out;
  EXPECT_TRUE(isEmptyFolder(home.path()));
}

// The development keys (C logs the army) answer only in --dev runs; in normal play C does nothing.
TEST(CommandLine, DevelopmentKeysWorkOnlyWithDev) {
  TempDir data;
  const std::filesystem::path script =
      data.write("keys.json", R"({"events": [{"frame": 30, "key": "C", "frames": 2}]})");
  const std::string run =
      "run --headless --level 1 --frames 60 --log-level info --data-dir '" + data.path().string() + "' --input '" +
      script.string() + "'";
  CommandResult plain = turfline(run);
  EXPECT_EQ(plain.code, 0) << plain.out;
  EXPECT_EQ(plain.out.find("Army: "), std::string::npos) << plain.out;
  CommandResult dev = turfline(run + " --dev");
  EXPECT_EQ(dev.code, 0) << dev.out;
  EXPECT_NE(dev.out.find("Army: "), std::string::npos) << dev.out;
}

}  // namespace
