#pragma once
#include "Args.h"

namespace cli {
int runCommand(const Args& args);
int playCommand(const Args& args);
}  // namespace cli
