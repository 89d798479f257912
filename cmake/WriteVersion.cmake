# Writes the version text into a C++ file: the project's version, and where the source is a git
# tree, `git describe` of it ("0.1.0 (9788ec5-dirty)"). The file is rewritten only when the text
# changes, so an unchanged tree rebuilds nothing.
# In: VERSION, SOURCE_DIR, OUTPUT.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --always --dirty
                  OUTPUT_VARIABLE described RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0 AND NOT described STREQUAL "")
    set(text "${VERSION} (${described})")
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
// Written by cmake/WriteVersion.cmake at build time.
#include "buildinfo/BuildInfo.h"

namespace buildinfo {
std::string version() { return "@VERSION@"; }
std::string versionText() { return "@text@"; }
}  // namespace buildinfo
]] @ONLY)
