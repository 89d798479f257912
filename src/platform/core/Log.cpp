/*
 * Writes log lines to stderr through spdlog and, while a capture runs, also keeps them in memory
 * for later queries. The public logging calls all end in write, which consults one shared State to
 * decide whether a line is stored, printed or both.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace tl::log {
namespace {
struct State {
  std::mutex mutex;
  bool capturing = false;
  bool quiet = false;
  bool console = true;
  LogLevel least = LogLevel::Info;
  std::vector<LogLine> lines;
  std::shared_ptr<spdlog::logger> logger;
};

State& state() {
  static State s;
  return s;
}

spdlog::logger& logger() {
  State& s = state();
  if (!s.logger) {
    s.logger = spdlog::stderr_color_mt("turfline");
    s.logger->set_pattern("[%l] %v");
  }
  return *s.logger;
}

void write(LogLevel level, const std::string& text) {
  State& s = state();
  bool toConsole;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.capturing) s.lines.push_back({level, text});
    // Relies on LogLevel being declared from least to most severe. With `least` at Error, a
    // warning is still captured but not printed; `quiet` counts only while capturing.
    toConsole = s.console && level >= s.least && !(s.capturing && s.quiet);
  }
  if (!toConsole) return;
  switch (level) {
    case LogLevel::Info: logger().info(text); break;
    case LogLevel::Warning: logger().warn(text); break;
    case LogLevel::Error: logger().error(text); break;
  }
}
}  // namespace

void info(const std::string& text) { write(LogLevel::Info, text); }
void warning(const std::string& text) { write(LogLevel::Warning, text); }
void error(const std::string& text) { write(LogLevel::Error, text); }
// Text and trace form one line entry, so a search of the captured lines can match either.
void errorWithTrace(const std::string& text, const std::string& trace) {
  write(LogLevel::Error, trace.empty() ? text : text + "\n" + trace);
}

void startCapture(bool quiet) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().capturing = true;
  state().quiet = quiet;
  state().lines.clear();
}
// Leaves the lines in place, so they can be read until the next startCapture or clearCaptured.
void stopCapture() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().capturing = false;
}
std::vector<LogLine> captured() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().lines;
}
void clearCaptured() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().lines.clear();
}
// The level must match exactly: with the default Error, a warning holding the same text is not
// found.
bool capturedContains(const std::string& needle, LogLevel level) {
  std::lock_guard<std::mutex> lock(state().mutex);
  for (const auto& l : state().lines)
    if (l.level == level && l.text.find(needle) != std::string::npos) return true;
  return false;
}
void setConsoleEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().console = enabled;
}
void setConsoleLevel(LogLevel least) {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().least = least;
}
}  // namespace tl::log
