// A game played in the window with synthetic key and mouse events, recorded, replays headless to
// the very same dump.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunBinary.h"
#include "TempDir.h"
#include "XvfbDisplay.h"
#include "buildinfo/BuildInfo.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts `turfline play ...` on the current display; returns its process id.
pid_t startGame(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string binary = TURFLINE_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int xdotool(const std::string& args) { return std::system(("timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str()); }

TEST(RecordReplay, AGamePlayedInTheWindowReplaysHeadlessToAnIdenticalDump) {
  testing_support::XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed";
  testing_support::TempDir dir;
  const fs::path recording = dir / "game.json", played = dir / "played.json", replayed = dir / "replayed.json";
  pid_t game = startGame({"play", "--level", "1", "--seed", "5", "--data-dir", (dir / "play").string(), "--record",
                          recording.string(), "--dump", played.string()});
  ASSERT_GT(game, 0);
  // The window shows up, takes the keys, and gets walked about: W held, a drag of the mouse
  // across the joystick's area, then D held.
  ASSERT_EQ(xdotool("search --sync --name '^Turfline ' windowfocus --sync"), 0);
  // The title names the version.
  EXPECT_EQ(testing_support::shell("timeout 30 xdotool search --name '^Turfline ' getwindowname").out,
            "Turfline " + buildinfo::versionText() + "\n");
  // A loaded machine can take a while to bring the first level up behind the window.
  xdotool("sleep 2 keydown w sleep 1.2 keyup w");
  xdotool("search --name '^Turfline ' mousemove --window %1 640 500 mousedown 1 sleep 0.2 mousemove --window %1 700 420 "
          "sleep 0.6 mouseup 1");
  xdotool("keydown d sleep 0.5 keyup d sleep 0.2");
  // Asked to quit as a closed window would be, the game writes its recording and dump.
  kill(game, SIGTERM);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ASSERT_TRUE(fs::exists(recording));
  ASSERT_TRUE(fs::exists(played));

  nlohmann::json doc = nlohmann::json::parse(slurp(recording));
  int keys = 0, presses = 0;
  for (const auto& e : doc["events"]) {
    keys += e.contains("key");
    presses += e.value("pointer", "") == "down";
  }
  EXPECT_GE(keys, 4) << "W and D, down and up";
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(doc["replay"]["seed"], 5);
  const nlohmann::json dump = nlohmann::json::parse(slurp(played));
  for (const auto& o : dump["scene"]["objects"])
    if (o["path"] == "Leader") {
      EXPECT_GT(std::hypot(o["position"][0].get<double>(), o["position"][2].get<double>()), 1.0) << "it walked";
    }

  auto r = testing_support::turfline("run --headless --input " + recording.string() + " --data-dir " +
                                     (dir / "replay").string() + " --dump " + replayed.string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(slurp(replayed), slurp(played));
}

}  // namespace
