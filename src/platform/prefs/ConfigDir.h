#pragma once
// Where the player's settings live: `--config-dir DIR`, else $XDG_CONFIG_HOME/turfline, else
// ~/.config/turfline. The settings are kept apart from the saved progress (DataDir.h).
#include <filesystem>
#include <optional>
#include <string>

namespace tl {

inline constexpr const char* kSettingsFileName = "settings.json";

// Throws EngineError when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
std::filesystem::path defaultConfigDir();
// The directory named on the command line, or the default. An empty name is an error.
std::filesystem::path resolveConfigDir(const std::optional<std::string>& fromCommandLine);

}  // namespace tl
