// Compiled into every binary that links the game, with that binary's own idea of the source tree:
// TURFLINE_SOURCE_CONTENT_DIR, which an installed binary defines as "".
#include "buildinfo/BuildInfo.h"

namespace buildinfo {

std::string sourceContentDir() { return TURFLINE_SOURCE_CONTENT_DIR; }

}  // namespace buildinfo
