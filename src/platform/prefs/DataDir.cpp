/*
 * Picks the directory for saved data from the command line or, failing that, the environment; it
 * only builds paths and creates nothing on disk.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>

#include "platform/core/Error.h"

namespace tl {

std::filesystem::path defaultDataDir() {
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "turfline";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "turfline";
  throw EngineError("no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir DIR");
}

std::filesystem::path resolveDataDir(const std::optional<std::string>& fromCommandLine) {
  if (!fromCommandLine) return defaultDataDir();
  // An empty path joined with a file name would point into the working directory.
  if (fromCommandLine->empty()) throw EngineError("--data-dir expects a directory, got an empty name");
  return std::filesystem::path(*fromCommandLine);
}

}  // namespace tl
