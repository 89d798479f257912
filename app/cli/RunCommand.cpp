/*
 * Carries out the run and play commands: the parsed arguments are copied into the options of a
 * headless run or of the window, the game runs, and for a headless game the summary becomes the
 * printout and the exit status. play opens a window when the build has one and a display is found;
 * otherwise the built-in player plays one level headless. Both commands open the settings first.
 * After a headless game, saved state that could not be written gives 1 whatever the outcome.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "Commands.h"
#include "game/ContentLocation.h"
#include "game/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/prefs/ConfigDir.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"
#include "services/GameSettings.h"

#ifdef TURFLINE_HAS_DESKTOP
#include "desktop/DesktopApp.h"
#include "desktop/GlWindow.h"
#endif

namespace cli {

// Any outcome other than "won" or "lost" counts as running out of time and gives 4.
int autoplayExitCode(const std::string& outcome) {
  if (outcome == "won") return 0;
  return outcome == "lost" ? kExitLost : kExitTimeOut;
}

std::string contentFolder(const std::optional<std::string>& option) {
  game::ContentPlace place = game::findContent(game::contentSearch(option));
  tl::log::info("content: " + place.dir.string() + " (" + place.reason + ")");
  return place.dir.string();
}

namespace {

// An autoplayed run's printout: the summary, the built-in player's goals as they changed, the outcome.
void printAutoplayedRun(const game::RunSummary& s) {
  std::printf("turfline: %s\n", s.line().c_str());
  for (const std::string& goal : s.goals) std::printf("turfline: autoplay: %s\n", goal.c_str());
  std::printf("turfline: %s\n", s.outcomeLine().c_str());
  std::fflush(stdout);
}

// A campaign's printout: a line for each level played, the summary of the last, the outcome.
void printCampaign(const game::RunSummary& s) {
  for (const game::LevelResult& level : s.levels) std::printf("turfline: %s\n", level.line().c_str());
  std::printf("turfline: %s\n", s.line().c_str());
  std::printf("turfline: %s\n", s.outcomeLine().c_str());
  std::fflush(stdout);
}

// A data directory of its own for a demonstration run, removed when the run is over.
class TemporaryDataDir {
 public:
  TemporaryDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "turfline-play-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and pattern holds the
    // real directory name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory in " + pattern);
    path_ = pattern;
  }
  ~TemporaryDataDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal in ec instead of throwing, which matters in
    // a destructor; the result is ignored.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time, perhaps while the other is still in use.
  TemporaryDataDir(const TemporaryDataDir&) = delete;
  TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int runCommand(const RunArgs& args) {
  services::openSettings(tl::resolveConfigDir(args.configDir));
  game::RunOptions options;
  // Options that were not given leave the defaults of RunOptions in place.
  if (args.level) options.level = *args.level;
  if (args.frames) options.frames = *args.frames;
  options.seconds = args.seconds;
  options.contentDir = contentFolder(args.content);
  options.seed = args.seed;
  options.dataDir = tl::resolveDataDir(args.dataDir).string();
  // Passed separately because the resolved path no longer shows whether the user named it.
  options.dataDirIsDefault = !args.dataDir;
  options.dumpFile = args.dump;
  if (args.input) options.inputScript = *args.input;
  options.autoplay = args.autoplay;
  options.levels = args.levels;
  options.startMenu = args.menu;
  options.dev = args.dev;
  game::RunSummary s = game::runHeadless(options);
  // The campaign has to be tested first: it is autoplayed too, so the next branch would otherwise
  // take it.
  if (!s.levels.empty()) {
    printCampaign(s);
  } else if (options.autoplay) {
    printAutoplayedRun(s);
  } else {
    std::printf("turfline: %s\n", s.line().c_str());
    std::fflush(stdout);
  }
  if (!s.savedStateWritten) return 1;
  // Without autoplay there is no game to win, so a finished run gives 0.
  return options.autoplay ? autoplayExitCode(s.outcome) : 0;
}

int playCommand(const PlayArgs& args) {
  services::openSettings(tl::resolveConfigDir(args.configDir));
#ifdef TURFLINE_HAS_DESKTOP
  if (desktop::displayAvailable()) {
    desktop::DesktopOptions options;
    if (args.level) options.level = *args.level;
    options.dataDir = tl::resolveDataDir(args.dataDir).string();
    options.contentDir = contentFolder(args.content);
    if (args.screenshot) options.screenshot = *args.screenshot;
    if (args.frames) options.frames = *args.frames;
    options.seed = args.seed;
    options.dev = args.dev;
    options.autoplay = args.autoplay;
    options.startMenu = !args.noMenu;
    options.fullscreen = args.fullscreen;
    options.status = args.status;
    // The parser's windowSize check has already accepted this text, so the result can be
    // dereferenced.
    if (args.window) std::tie(options.width, options.height) = *parseWindowSize(*args.window);
    if (args.record) options.recordFile = *args.record;
    if (args.dump) options.dumpFile = *args.dump;
    if (args.input) options.inputScript = *args.input;
    // Screenshots are taken on the fixed frame time, so they show the same frame every time.
    options.fixedFrameTime = !options.screenshot.empty();
    // A given --frames is at least 1, so a negative count can only be the default. A screenshot
    // then takes a single frame instead of leaving the run without an end.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return desktop::runDesktop(options);
  }
#endif
  // Refused before the temporary directory is made or a game started.
  if (args.record) throw game::RunRequestError("play: --record needs a display");
  // No display: the built-in player plays a level headless, on a data directory of its own unless
  // one is named, and the printout shows how it went.
  game::RunOptions options;
  options.level = args.level.value_or(1);
  options.contentDir = contentFolder(args.content);
  options.dumpFile = args.dump;
  options.seed = args.seed;
  options.autoplay = true;
  // Declared outside the branch below so that the directory lasts until the function returns; its
  // destructor removes it on every way out, exceptions included.
  std::optional<TemporaryDataDir> temporary;
  std::string where;
  if (args.dataDir) {
    options.dataDir = tl::resolveDataDir(args.dataDir).string();
    where = "the data directory " + *options.dataDir;
  } else {
    temporary.emplace();
    options.dataDir = temporary->path();
    where = "a temporary data directory, " + temporary->path() + ", removed afterwards (your saved game is not touched)";
  }
#ifdef TURFLINE_HAS_DESKTOP
  const char* why = "no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window";
#else
  const char* why = "this build has no window";
#endif
  std::fprintf(stderr,
               "turfline: %s: the built-in player plays level %d headless, as 'turfline run --headless --autoplay "
               "--level %d', on %s\n",
               why, *options.level, *options.level, where.c_str());
  std::fflush(stderr);
  game::RunSummary s = game::runHeadless(options);
  printAutoplayedRun(s);
  if (!s.savedStateWritten) return 1;
  // The temporary directory goes once the saved state in it is closed.
  if (temporary && !closeSavedState()) return 1;
  return autoplayExitCode(s.outcome);
}

// closePrefs fills in the problem text when it fails, and that text is the line printed.
bool closeSavedState() {
  std::string problem;
  if (tl::closePrefs(&problem)) return true;
  std::fprintf(stderr, "turfline: %s\n", problem.c_str());
  return false;
}

}  // namespace cli
