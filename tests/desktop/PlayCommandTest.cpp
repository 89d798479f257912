/*
 * Runs the built binary's play command as a child process and judges it by its exit code, its
 * printed text and the files it leaves. Each test composes an argument string around a fresh
 * temporary directory and hands it to runBinary, which gives back the output and the code. The
 * screenshot tests bring up a virtual display first. The last two do without one: in one DISPLAY
 * names a server that does not answer, in the other the variables are cleared before the child
 * starts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "TempDir.h"
#include "WindowScene.h"
#include "XvfbDisplay.h"

namespace {

// `environment` is prefixed as "NAME=value ..." for the binary alone.
std::string runBinary(const std::string& args, int* exitCode, const std::string& environment = "") {
  // The shell splits this string, so arguments and paths must hold no spaces or shell characters.
  // With an empty `environment`, env simply runs the binary. Stderr is merged in, so error
  // messages can be searched for in the result.
  std::string cmd = "env " + environment + " " + std::string(TURFLINE_BINARY) + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  // release() gives up ownership so that pclose runs once and its wait status can be read here.
  // The deleter only matters if reading throws first.
  int status = pclose(pipe.release());
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(PlayCommand, SavesAScreenshotOfTheWindowAndExits) {
  testing_support::XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  testing_support::TempDir dir;
  std::string shot = (dir / "play.png").string();
  int code = -1;
  std::string out = runBinary("play --screenshot " + shot + " --frames 3 --data-dir " + (dir / "data").string(), &code);
  ASSERT_EQ(code, 0) << out;
  testing_support::Picture picture = testing_support::loadPng(shot);
  ASSERT_GT(picture.width, 0) << out;
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
}

TEST(PlayCommand, TheWindowOptionSetsTheWindowsSize) {
  testing_support::XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  testing_support::TempDir dir;
  // Portrait, taller than the test display itself.
  for (auto [size, w, h] : {std::tuple{"640x360", 640, 360}, std::tuple{"540x960", 540, 960}}) {
    // Each size gets its own picture, so the second run cannot pass on the first one's file. The
    // data directory is shared by both.
    std::string shot = (dir / (std::string(size) + ".png")).string();
    int code = -1;
    std::string out = runBinary("play --level 1 --window " + std::string(size) + " --screenshot " + shot +
                                    " --frames 2 --data-dir " + (dir / "data").string(),
                                &code);
    ASSERT_EQ(code, 0) << out;
    testing_support::Picture picture = testing_support::loadPng(shot);
    EXPECT_EQ(picture.width, w) << size;
    EXPECT_EQ(picture.height, h) << size;
  }
}

TEST(PlayCommand, AScreenshotThatCannotBeWrittenFails) {
  testing_support::XvfbDisplay xvfb;
  REQUIRE_DISPLAY(xvfb);
  testing_support::TempDir dir;
  int code = -1;
  // The "missing" directory is never created, so the picture has nowhere to go, while the data
  // directory is an ordinary one.
  std::string out = runBinary("play --screenshot " + (dir / "missing" / "play.png").string() + " --frames 1 --data-dir " +
                                  (dir / "data").string(),
                              &code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("cannot write the screenshot"), std::string::npos) << out;
}

TEST(PlayCommand, ADisplayThatCannotBeOpenedIsAnError) {
  testing_support::TempDir dir;
  int code = -1;
  // A display is named, but no server answers there.
  std::string out = runBinary("play --frames 1 --data-dir " + (dir / "data").string(), &code, "DISPLAY=:65000");
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("turfline: cannot"), std::string::npos) << out;
}

// Without a display the built-in player plays level 1 headless to a win, on a temporary data
// directory that it says it uses and then removes, unless a data directory is named.
TEST(PlayCommand, WithoutADisplayTheBuiltInPlayerWinsLevelOneHeadless) {
  testing_support::TempDir dir;
  testing_support::TempDir tmp;
  const char* display = std::getenv("DISPLAY");
  // Copied before unsetenv, which may invalidate the pointer from getenv.
  std::string saved = display ? display : "";
  // The child inherits this process's environment, so both variables have to go before it starts.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  int code = -1;
  std::string named = runBinary("play --data-dir " + (dir / "data").string(), &code);
  int temporaryCode = -1;
  // TMPDIR points into an empty directory of the test's own, so anything left behind there comes
  // from this run.
  std::string temporary = runBinary("play", &temporaryCode, "TMPDIR=" + tmp.path().string());
  // Put back before the checks, for later tests in this process. An empty DISPLAY counts as unset.
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  for (const auto& [out, exit] : {std::pair{named, code}, std::pair{temporary, temporaryCode}}) {
    EXPECT_EQ(exit, 0) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("turfline run --headless --autoplay --level 1"), std::string::npos) << out;
    EXPECT_NE(out.find("name=Level01"), std::string::npos) << out;
    EXPECT_NE(out.find("turfline: won at game time"), std::string::npos) << out;
  }
  EXPECT_NE(named.find("on the data directory " + (dir / "data").string()), std::string::npos) << named;
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.sqlite")) << "the named data directory keeps the progress";
  EXPECT_NE(temporary.find("on a temporary data directory, " + tmp.path().string() + "/turfline-play-"), std::string::npos)
      << temporary;
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "the temporary data directory is removed";
}

}  // namespace
