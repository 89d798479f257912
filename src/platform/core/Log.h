#pragma once
// Engine log: information, warning and error lines, and errors with a backtrace.
// Tests can capture the lines that were written.
#include <string>
#include <vector>

namespace tl {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void info(const std::string& text);
void warning(const std::string& text);
void error(const std::string& text);
// An error line followed by the given backtrace (one frame a line).
void errorWithTrace(const std::string& text, const std::string& trace);

// Keeps every line written from now on until stopCapture(); lines still go to the console
// unless `quiet` is set.
void startCapture(bool quiet = true);
void stopCapture();
std::vector<LogLine> captured();
void clearCaptured();
// True when a captured line of the given level contains `needle`.
bool capturedContains(const std::string& needle, LogLevel level = LogLevel::Error);
// Silences console output (headless runs that only want their summary).
void setConsoleEnabled(bool enabled);
// The least level written to the console (Info unless set); captured lines are kept whatever it is.
void setConsoleLevel(LogLevel least);
}  // namespace log

}  // namespace tl
