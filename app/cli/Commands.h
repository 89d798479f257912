#pragma once
#include "Args.h"

#include <string>

namespace cli {
// Exit codes of an autoplayed game that was not won (1 is an error, 2 a usage error).
constexpr int kExitLost = 3;
constexpr int kExitTimeOut = 4;
int autoplayExitCode(const std::string& outcome);

int runCommand(const Args& args);
int playCommand(const Args& args);
int prefsCommand(const Args& args);
int checkCommand(const Args& args);
}  // namespace cli
