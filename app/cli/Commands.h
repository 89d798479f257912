#pragma once
// The turfline commands, each given what its command line asked for (already checked for shape
// and range by CommandLine).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace cli {

// Exit codes of an autoplayed game that was not won (1 is an error, 2 a refused command line).
constexpr int kExitLost = 3;
constexpr int kExitTimeOut = 4;
int autoplayExitCode(const std::string& outcome);

struct RunArgs {
  std::optional<int> level;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<uint64_t> seed;  // none: a recording's seed, else 1
  std::optional<std::string> dataDir;
  std::optional<std::string> configDir;
  std::optional<std::string> dump;
  std::optional<std::string> input;
  std::optional<std::string> content;
  bool autoplay = false;
  std::optional<int> levels;  // with --autoplay and no --level: levels to win from the boot scene
  bool menu = false;  // the start menu shows at the first level
  bool dev = false;
};

struct PlayArgs {
  std::optional<int> level;
  std::optional<std::string> dataDir;
  std::optional<std::string> configDir;
  std::optional<std::string> content;
  bool dev = false;
  std::optional<std::string> screenshot;
  std::optional<int> frames;
  uint64_t seed = 1;
  bool autoplay = false;
  std::optional<std::string> record;
  std::optional<std::string> dump;
  std::optional<std::string> input;
  bool noMenu = false;  // the first level starts without the start menu
  bool fullscreen = false;
  std::optional<std::string> window;  // "WxH", checked by the parser
  bool status = false;  // a status line on stdout every frame
};

// The size in "WxH" ("1280x720"), each side from kSmallestWindowSide to kLargestWindowSide;
// nothing when the text is not such a size.
constexpr int kSmallestWindowSide = 320;
constexpr int kLargestWindowSide = 16384;
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

struct CheckArgs {
  std::optional<std::string> dir;
};

struct PrefsArgs {
  std::string action;  // list, get, set or reset
  std::string key;
  std::string type;
  std::string value;
  std::optional<std::string> dataDir;
};

struct SettingsArgs {
  std::string action;  // list, get or set
  std::string name;
  std::string value;
  std::optional<std::string> configDir;
};

int runCommand(const RunArgs& args);
int settingsCommand(const SettingsArgs& args);
int playCommand(const PlayArgs& args);
int checkCommand(const CheckArgs& args);
int prefsCommand(const PrefsArgs& args);

// The content folder to use: `option` (--content), else $TURFLINE_CONTENT, else the installed one
// beside the binary, else the source tree's; throws game::ContentNotFound naming every place looked.
std::string contentFolder(const std::optional<std::string>& option);

// The saved state is closed before the process ends; false (with a line on stderr) when some
// values could not be written.
bool closeSavedState();

}  // namespace cli
