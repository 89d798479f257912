#pragma once
#include "Args.h"

namespace cli {
int runCommand(const Args& args);
int playCommand(const Args& args);
int prefsCommand(const Args& args);
int checkCommand(const Args& args);
}  // namespace cli
