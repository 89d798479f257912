#include <cstdio>
#include <stdexcept>

#include "Commands.h"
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

int autoplayExitCode(const std::string& outcome) {
  if (outcome == "won") return 0;
  return outcome == "lost" ? kExitLost : kExitTimeOut;
}

int runCommand(const RunArgs& args) {
  services::openSettings(tl::resolveConfigDir(args.configDir));
  game::RunOptions options;
  if (args.level) options.level = *args.level;
  if (args.frames) options.frames = *args.frames;
  options.seconds = args.seconds;
  if (args.content) options.contentDir = *args.content;
  options.seed = args.seed;
  options.dataDir = tl::resolveDataDir(args.dataDir).string();
  options.dumpFile = args.dump;
  if (args.input) options.inputScript = *args.input;
  options.autoplay = args.autoplay;
  game::RunSummary s = game::runHeadless(options);
  std::printf("turfline: %s\n", s.line().c_str());
  if (options.autoplay) std::printf("turfline: %s\n", s.outcomeLine().c_str());
  std::fflush(stdout);
  if (!s.savedStateWritten) return 1;
  return options.autoplay ? autoplayExitCode(s.outcome) : 0;
}

int playCommand(const PlayArgs& args) {
  services::openSettings(tl::resolveConfigDir(args.configDir));
#ifdef TURFLINE_HAS_DESKTOP
  if (desktop::displayAvailable()) {
    desktop::DesktopOptions options;
    if (args.level) options.level = *args.level;
    options.dataDir = tl::resolveDataDir(args.dataDir).string();
    if (args.content) options.contentDir = *args.content;
    if (args.screenshot) options.screenshot = *args.screenshot;
    if (args.frames) options.frames = *args.frames;
    options.seed = args.seed;
    options.dev = args.dev;
    options.autoplay = args.autoplay;
    if (args.record) options.recordFile = *args.record;
    if (args.dump) options.dumpFile = *args.dump;
    // Screenshots are taken on the fixed frame time, so they show the same frame every time.
    options.fixedFrameTime = !options.screenshot.empty();
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return desktop::runDesktop(options);
  }
#endif
  if (args.record) throw game::RunRequestError("play: --record needs a display");
  // No display: play the first level headless and say what happened.
  std::fprintf(stderr, "turfline: no display; running level 1 headless\n");
  game::RunOptions options;
  options.level = args.level.value_or(1);
  options.dataDir = tl::resolveDataDir(args.dataDir).string();
  if (args.content) options.contentDir = *args.content;
  options.dumpFile = args.dump;
  options.autoplay = args.autoplay;
  game::RunSummary s = game::runHeadless(options);
  std::printf("turfline: %s\n", s.line().c_str());
  if (options.autoplay) std::printf("turfline: %s\n", s.outcomeLine().c_str());
  std::fflush(stdout);
  return s.savedStateWritten ? 0 : 1;
}

bool closeSavedState() {
  std::string problem;
  if (tl::closePrefs(&problem)) return true;
  std::fprintf(stderr, "turfline: %s\n", problem.c_str());
  return false;
}

}  // namespace cli
