#include <gtest/gtest.h>

#include "RunBinary.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "game/HeadlessRunner.h"

namespace {

using testing_support::runBinary;

TEST(HeadlessRun, BootsIntoTheFirstLevel) {
  game::RunOptions options;
  options.frames = 30;
  game::RunSummary s = game::runHeadless(options);
  EXPECT_EQ(s.frames, 30);
  EXPECT_EQ(s.buildIndex, 1);
  EXPECT_EQ(s.sceneName, "Level01");
  EXPECT_NEAR(s.gameTime, 0.5, 1e-3);
}

TEST(HeadlessRun, CommandLinePrintsTheSummary) {
  int code = -1;
  std::string out = runBinary("run --headless --seconds 2 --seed 7", &code);
  EXPECT_EQ(code, 0) << out;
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
