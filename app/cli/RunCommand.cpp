#include <cstdio>
#include <stdexcept>

#include "Commands.h"
#include "game/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDir.h"

#ifdef TURFLINE_HAS_DESKTOP
#include "desktop/DesktopApp.h"
#include "desktop/GlWindow.h"
#endif

namespace cli {

int autoplayExitCode(const std::string& outcome) {
  if (outcome == "won") return 0;
  return outcome == "lost" ? kExitLost : kExitTimeOut;
}

int runCommand(const Args& args) {
  auto unknown = args.unknown({"--headless", "--autoplay"}, {"--level", "--frames", "--seconds", "--seed", "--data-dir", "--dump", "--input", "--content"});
  if (!unknown.empty()) throw std::invalid_argument("run: unknown option " + unknown.front());
  if (!args.has("--headless")) throw std::invalid_argument("run: only --headless runs exist; use 'play' for the window");
  game::RunOptions options;
  if (auto v = args.value("--level")) options.level = static_cast<int>(toInt(*v, "--level"));
  if (auto v = args.value("--frames")) options.frames = static_cast<int>(toInt(*v, "--frames"));
  if (auto v = args.value("--seconds")) options.seconds = toNumber(*v, "--seconds");
  if (auto v = args.value("--content")) options.contentDir = *v;
  if (auto v = args.value("--seed")) options.seed = static_cast<uint64_t>(toInt(*v, "--seed"));
  options.dataDir = tl::resolveDataDir(args.value("--data-dir")).string();
  if (auto v = args.value("--dump")) options.dumpFile = *v;
  if (auto v = args.value("--input")) options.inputScript = *v;
  options.autoplay = args.has("--autoplay");
  if ((options.frames && *options.frames < 0) || (options.seconds && *options.seconds < 0))
    throw std::invalid_argument("run: the run length must not be negative");
  game::RunSummary s = game::runHeadless(options);
  std::printf("turfline: %s\n", s.line().c_str());
  if (!options.autoplay) return 0;
  std::printf("turfline: %s\n", s.outcomeLine().c_str());
  return autoplayExitCode(s.outcome);
}

int playCommand(const Args& args) {
  auto unknown = args.unknown({"--dev", "--autoplay"},
                              {"--level", "--data-dir", "--content", "--screenshot", "--frames", "--seed", "--record", "--dump"});
  if (!unknown.empty()) throw std::invalid_argument("play: unknown option " + unknown.front());
#ifdef TURFLINE_HAS_DESKTOP
  if (desktop::displayAvailable()) {
    desktop::DesktopOptions options;
    if (auto v = args.value("--level")) options.level = static_cast<int>(toInt(*v, "--level"));
    options.dataDir = tl::resolveDataDir(args.value("--data-dir")).string();
    if (auto v = args.value("--content")) options.contentDir = *v;
    if (auto v = args.value("--screenshot")) options.screenshot = *v;
    if (auto v = args.value("--frames")) options.frames = static_cast<int>(toInt(*v, "--frames"));
    if (auto v = args.value("--seed")) options.seed = static_cast<uint64_t>(toInt(*v, "--seed"));
    options.dev = args.has("--dev");
    options.autoplay = args.has("--autoplay");
    if (auto v = args.value("--record")) options.recordFile = *v;
    if (auto v = args.value("--dump")) options.dumpFile = *v;
    // Screenshots are taken on the fixed frame time, so they show the same frame every time.
    options.fixedFrameTime = !options.screenshot.empty();
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 1;
    return desktop::runDesktop(options);
  }
#endif
  if (args.has("--record")) throw std::invalid_argument("play: --record needs a display");
  // No display: play the first level headless and say what happened.
  std::fprintf(stderr, "turfline: no display; running level 1 headless\n");
  game::RunOptions options;
  options.level = 1;
  if (auto v = args.value("--level")) options.level = static_cast<int>(toInt(*v, "--level"));
  options.dataDir = tl::resolveDataDir(args.value("--data-dir")).string();
  if (auto v = args.value("--content")) options.contentDir = *v;
  if (auto v = args.value("--dump")) options.dumpFile = *v;
  options.autoplay = args.has("--autoplay");
  game::RunSummary s = game::runHeadless(options);
  std::printf("turfline: %s\n", s.line().c_str());
  if (options.autoplay) std::printf("turfline: %s\n", s.outcomeLine().c_str());
  return 0;
}

}  // namespace cli
