/*
 * Turns a level word into console settings and hands them to the log, which keeps the ConsoleLog
 * defaults when neither the option nor the environment names a level.
 */
#include "LogLevel.h"

#include <cstdio>
#include <cstdlib>

namespace cli {

std::optional<ConsoleLog> parseLogLevel(const std::string& text) {
  if (text == "info") return ConsoleLog{true, tl::LogLevel::Info};
  if (text == "warning") return ConsoleLog{true, tl::LogLevel::Warning};
  if (text == "error") return ConsoleLog{true, tl::LogLevel::Error};
  if (text == "off") return ConsoleLog{false, tl::LogLevel::Error};
  return std::nullopt;
}

bool applyLogLevel(const std::optional<std::string>& option) {
  ConsoleLog log;
  // The option must have passed parseLogLevel already, since the result is dereferenced untested.
  // An empty $TURFLINE_LOG counts as unset.
  if (option) {
    log = *parseLogLevel(*option);
  } else if (const char* env = std::getenv("TURFLINE_LOG"); env && *env) {
    std::optional<ConsoleLog> parsed = parseLogLevel(env);
    if (!parsed) {
      std::fprintf(stderr, "turfline: TURFLINE_LOG expects info, warning, error or off, got '%s'\n", env);
      return false;
    }
    log = *parsed;
  }
  tl::log::setConsoleEnabled(log.enabled);
  tl::log::setConsoleLevel(log.least);
  return true;
}

}  // namespace cli
