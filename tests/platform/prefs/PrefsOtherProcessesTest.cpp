// The saved state with other processes about: a first start killed at any moment leaves no file
// or a whole one, never an empty file that the next start would report as damaged; a lock held
// by another process does not freeze a run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PrefsTestSupport.h"
#include "RunBinary.h"
#include "TempDir.h"
#include "platform/prefs/DataDir.h"

extern char** environ;

namespace {

using testing_support::TempDir;

// Starts `turfline prefs set Started int 1 --data-dir DIR` and kills it after `delay`; true when
// it had already finished.
bool startAndKill(const std::filesystem::path& dir, std::chrono::microseconds delay) {
  std::vector<std::string> words = {TURFLINE_BINARY, "prefs", "set", "Started", "int", "1", "--data-dir", dir.string()};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return true;
  int status = 0;
  bool finished = false;
  const auto deadline = std::chrono::steady_clock::now() + delay;
  while (!finished) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(1)));
    finished = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!finished) finished = waitpid(pid, &status, WNOHANG) == pid;
  if (!finished) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return finished;
}

TEST(PrefsFirstStart, AKilledFirstStartNeverLeavesAnEmptyFile) {
  // How long a whole first start takes here (a sanitizer build is much slower), then kills at
  // even steps across it.
  std::chrono::microseconds whole{0};
  {
    TempDir dir;
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(startAndKill(dir.path(), std::chrono::seconds(30)));
    whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
  }
  constexpr int kSteps = 60;
  int killedWithAFile = 0;
  for (int step = 0; step <= kSteps; ++step) {
    TempDir dir;
    const auto file = dir / tl::kPrefsFileName;
    const auto delay = whole * step / kSteps;
    startAndKill(dir.path(), delay);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    ++killedWithAFile;
    EXPECT_GT(std::filesystem::file_size(file, ec), 0u) << "killed after " << delay.count() << " us";
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  }
  EXPECT_GT(killedWithAFile, 0) << "some runs got as far as making the file";
}

TEST(PrefsFirstStart, WhatAKilledFirstStartWasMakingIsClearedAway) {
  TempDir dir;
  const auto stale = dir.write(std::string(tl::kPrefsFileName) + ".new-AbC123", "");
  ASSERT_TRUE(std::filesystem::exists(stale));
  ASSERT_TRUE(startAndKill(dir.path(), std::chrono::seconds(3)));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_GT(std::filesystem::file_size(dir / tl::kPrefsFileName), 0u);
}

}  // namespace

namespace lock_held {

// A headless level run while another process holds the store's lock all along: the run is not
// frozen 5 s a write; it ends as documented (exit 1, the values not written named).
TEST(PrefsLockHeld, AHeadlessRunGoesOnAndReportsWhatWasNotWritten) {
  TempDir dir;
  ASSERT_TRUE(startAndKill(dir.path(), std::chrono::seconds(5))) << "made the store";
  testing_support::RawDb other(dir / tl::kPrefsFileName);
  other.exec("BEGIN IMMEDIATE");
  const auto before = std::chrono::steady_clock::now();
  auto r = testing_support::turfline("run --headless --level 1 --seconds 20 --autoplay --data-dir " + dir.path().string());
  const auto took = std::chrono::steady_clock::now() - before;
  other.exec("ROLLBACK");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("could not be written"), std::string::npos) << r.out;
  EXPECT_LT(took, std::chrono::seconds(15)) << "each write waits 50 ms at most, not 5 s";
}

}  // namespace lock_held
