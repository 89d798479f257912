#pragma once
// A private virtual display for window tests: starts Xvfb on a display number it picks itself,
// points DISPLAY at it (putting back the one before at the end) and stops it again. Software GL,
// dummy audio.
#include <optional>
#include <string>

namespace testing_support {

class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;
  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string error_;
  std::optional<std::string> previous_;  // DISPLAY before, put back at the end
};

}  // namespace testing_support

// Skips the test when no virtual display can be started here.
#define REQUIRE_DISPLAY(xvfb)                                              \
  do {                                                                     \
    if (!(xvfb).ok()) GTEST_SKIP() << "no virtual display: " << (xvfb).error(); \
  } while (0)
