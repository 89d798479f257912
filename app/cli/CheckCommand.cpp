#include <cstdio>

#include "Commands.h"

namespace cli {
int checkCommand(const Args&) {
  std::fprintf(stderr, "turfline: content checks are not built yet\n");
  return 2;
}
}  // namespace cli
