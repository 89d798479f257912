#include <cstdio>

#include "Commands.h"

namespace cli {
int prefsCommand(const Args&) {
  std::fprintf(stderr, "turfline: the saved-state tool is not built yet\n");
  return 2;
}
}  // namespace cli
