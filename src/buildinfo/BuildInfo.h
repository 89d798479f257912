#pragma once
// What the build knows of itself: its version, and the content folder of the source tree it was
// built from.
#include <string>

namespace buildinfo {

// The project's version, "0.1.0".
std::string version();
// The version with `git describe` of the tree it was built from where that was a git tree:
// "0.1.0 (9788ec5)"; else the version alone.
std::string versionText();
// The source tree's content folder, the last place a binary looks for its content; "" when the
// binary has none (an installed binary).
std::string sourceContentDir();

}  // namespace buildinfo
