/*
 * Runs the game's binary as a separate process several times on one data directory, so only the
 * files there carry state from run to run. Between runs the saved keys are changed through the
 * binary's own prefs command. Each boot writes a JSON dump, from which the test reads the scene
 * reached, the keys and the events.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "TempDir.h"

using testing_support::TempDir;

namespace {

// Runs the turfline binary; returns its exit code, output in `out`.
int turfline(const std::string& args, std::string* out = nullptr) {
  // The text goes through a shell, so callers put paths in single quotes. The redirect adds stderr
  // to the captured output, which is printed when a run fails.
  std::string cmd = std::string(TURFLINE_BINARY) + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe.get())) text += buf.data();
  // release() hands the pipe over, so it is closed once and its exit status can be read; the smart
  // pointer closes it only if an exception comes first.
  int status = pclose(pipe.release());
  if (out) *out = text;
  // A process that did not exit normally, such as one ended by a signal, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RunResult {
  nlohmann::json dump;
  int buildIndex() const { return dump["summary"]["buildIndex"].get<int>(); }
  // A missing key gives -999, which can't be confused with a stored -1.
  int pref(const char* key) const { return dump["prefs"].contains(key) ? dump["prefs"][key]["value"].get<int>() : -999; }
};

// EXPECT is used because a fatal ASSERT needs a function that returns void.
RunResult boot(const TempDir& dir) {
  const auto file = dir / "dump.json";
  std::string out;
  EXPECT_EQ(turfline("run --headless --frames 20 --data-dir '" + dir.path().string() + "' --dump '" + file.string() + "'",
                     &out),
            0)
      << out;
  std::ifstream in(file);
  return RunResult{nlohmann::json::parse(in)};
}

void setPref(const TempDir& dir, const std::string& key, int value) {
  std::string out;
  ASSERT_EQ(turfline("prefs set " + key + " int " + std::to_string(value) + " --data-dir '" + dir.path().string() + "'",
                     &out),
            0)
      << out;
}

TEST(ProgressionAcrossRuns, EachRunBootsIntoTheLevelTheSavedStateNames) {
  TempDir dir;
  RunResult first = boot(dir);
  EXPECT_EQ(first.buildIndex(), 1) << "a fresh data directory starts at level 1";
  // Checked first, as back() on an empty array is not allowed.
  ASSERT_FALSE(first.dump["analytics"].empty());
  EXPECT_EQ(first.dump["analytics"].back()["event"], "level_start");
  EXPECT_EQ(first.dump["analytics"].back()["parameters"]["level_number"], 1);

  // The list of 10 levels is exhausted and level 7 was the last random pick.
  setPref(dir, "CurrentScene", 11);
  setPref(dir, "LastLoadedRandom", 7);
  setPref(dir, "TotalFinishedScenes", 14);
  RunResult second = boot(dir);
  EXPECT_EQ(second.buildIndex(), 7);
  EXPECT_EQ(second.pref("CurrentScene"), 7);
  // The reported number is the saved total of 14, not the build index 7.
  EXPECT_EQ(second.dump["analytics"].back()["parameters"]["level_number"], 14);

  // Exhausted with no random pick yet: the last level.
  setPref(dir, "CurrentScene", 11);
  // Written explicitly, as the 7 from the previous run is still in the directory; -1 stands for no
  // pick.
  setPref(dir, "LastLoadedRandom", -1);
  EXPECT_EQ(boot(dir).buildIndex(), 10);

  // Every run appended its events to the same file.
  int starts = 0;
  for (const auto& line : testing_support::readLines(dir / "analytics.jsonl"))
    starts += nlohmann::json::parse(line)["event"] == "level_start";
  EXPECT_EQ(starts, 3);
}

}  // namespace
