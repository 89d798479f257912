/*
 * Checks a headless run from both ends: in process, by calling the runner and reading the summary
 * or dump it yields, and from outside, by starting the binary and reading its exit code and
 * printed text. The in-process tests set up their own state first, in-memory prefs for one and a
 * new engine for the other.
 */
#include <gtest/gtest.h>

#include "RunBinary.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "TempDir.h"
#include "game/HeadlessRunner.h"
#include "game/RunDump.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "services/OutsideServices.h"

namespace {

using testing_support::runBinary;

TEST(HeadlessRun, BootsIntoTheFirstLevel) {
  // A first run: no saved state, whatever the tests before this one left in the process.
  tl::useInMemoryPrefs();
  game::RunOptions options;
  options.frames = 30;
  game::RunSummary s = game::runHeadless(options);
  EXPECT_EQ(s.frames, 30);
  EXPECT_EQ(s.buildIndex, 1);
  EXPECT_EQ(s.sceneName, "Level01");
  // 30 frames of 1/60 s make 0.5 s; the tolerance takes in the rounding summed over the frames.
  EXPECT_NEAR(s.gameTime, 0.5, 1e-3);
}

TEST(RunDump, EventParametersKeepTheOrderTheyWereReportedIn) {
  tl::Engine engine;  // a fresh journal
  services::eventReporter().reportEvent("upgrade", {{"zone", std::string("pub")}, {"cost", 500}, {"atLevel", 3}});
  testing_support::TempDir dir;
  game::writeRunDump(dir / "dump.json", game::buildRunDump(engine, game::RunSummary{}, tl::PrefsStore()));
  std::string text;
  for (const std::string& line : testing_support::readLines(dir / "dump.json")) text += line + "\n";
  const size_t zone = text.find("\"zone\""), cost = text.find("\"cost\""), atLevel = text.find("\"atLevel\"");
  // Checking the last key is enough for all three: npos is the largest size_t, so a missing zone
  // or cost fails one of the less-than checks below.
  ASSERT_NE(atLevel, std::string::npos) << text;
  EXPECT_LT(zone, cost);
  EXPECT_LT(cost, atLevel);
  EXPECT_LT(text.find("\"service\""), text.find("\"event\"")) << "each line keeps its own order too";
}

TEST(HeadlessRun, CommandLinePrintsTheSummary) {
  int code = -1;
  std::string out = runBinary("run --headless --seconds 2 --seed 7", &code);
  EXPECT_EQ(code, 0) << out;
  // 2 s at 60 frames a second is 120 frames.
  EXPECT_NE(out.find("frames=120"), std::string::npos) << out;
  EXPECT_NE(out.find("name=Level01"), std::string::npos) << out;
}

TEST(HeadlessRun, BadOptionsExitNonZeroWithAMessage) {
  int code = 0;
  std::string out = runBinary("run --headless --frames ten", &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("--frames"), std::string::npos) << out;
  out = runBinary("run --headless --bogus 1", &code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("--bogus"), std::string::npos) << out;
}

}  // namespace
