/*
 * Picks the settings directory: a name from the command line wins, and the environment is read
 * only when none was given; the path is returned without being created or checked on disk.
 */
#include "platform/prefs/ConfigDir.h"

#include <cstdlib>

#include "platform/core/Error.h"

namespace tl {

std::filesystem::path defaultConfigDir() {
  // Relative values of XDG_CONFIG_HOME are invalid and ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "turfline";
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, since it would give the relative path .config/turfline.
  if (home && *home) return std::filesystem::path(home) / ".config" / "turfline";
  throw EngineError("no config directory: set XDG_CONFIG_HOME or HOME, or pass --config-dir DIR");
}

std::filesystem::path resolveConfigDir(const std::optional<std::string>& fromCommandLine) {
  if (!fromCommandLine) return defaultConfigDir();
  if (fromCommandLine->empty()) throw EngineError("--config-dir expects a directory, got an empty name");
  return std::filesystem::path(*fromCommandLine);
}

}  // namespace tl
