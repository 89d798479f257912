#pragma once
// Where saved state and analytics events live: `--data-dir DIR`, else $XDG_DATA_HOME/turfline,
// else ~/.local/share/turfline.
#include <filesystem>
#include <optional>
#include <string>

namespace tl {

inline constexpr const char* kPrefsFileName = "prefs.sqlite";

// Throws EngineError when neither XDG_DATA_HOME (absolute) nor HOME is set.
std::filesystem::path defaultDataDir();
// The directory named on the command line, or the default. An empty name is an error.
std::filesystem::path resolveDataDir(const std::optional<std::string>& fromCommandLine);

}  // namespace tl
