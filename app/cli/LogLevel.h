#pragma once
// How much of the log a command prints: --log-level, else $TURFLINE_LOG, else warnings and errors.
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace cli {

// What a log level text asks for: the least level printed, or nothing at all ("off").
struct ConsoleLog {
  bool enabled = true;
  tl::LogLevel least = tl::LogLevel::Warning;
};

// "info", "warning", "error" or "off"; nullopt for any other text.
std::optional<ConsoleLog> parseLogLevel(const std::string& text);

// Sets the console log from `option`, else $TURFLINE_LOG, else warnings and errors; a
// $TURFLINE_LOG it cannot read is reported and gives false.
bool applyLogLevel(const std::optional<std::string>& option);

}  // namespace cli
