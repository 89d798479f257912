#include <cstdio>
#include <stdexcept>

#include "Commands.h"
#include "game/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDir.h"

namespace cli {

int runCommand(const Args& args) {
  auto unknown = args.unknown({"--headless"}, {"--level", "--frames", "--seconds", "--seed", "--data-dir", "--dump", "--input", "--content"});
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
  if (options.frames < 0 || (options.seconds && *options.seconds < 0))
    throw std::invalid_argument("run: the run length must not be negative");
  game::RunSummary s = game::runHeadless(options);
  std::printf("turfline: %s\n", s.line().c_str());
  return 0;
}

int playCommand(const Args& args) {
  // No window front end in this build: play the first level headless and say what happened.
  std::fprintf(stderr, "turfline: no window available; running level 1 headless\n");
  game::RunOptions options;
  options.level = 1;
  if (auto v = args.value("--level")) options.level = static_cast<int>(toInt(*v, "--level"));
  options.dataDir = tl::resolveDataDir(args.value("--data-dir")).string();
  if (auto v = args.value("--content")) options.contentDir = *v;
  game::RunSummary s = game::runHeadless(options);
  std::printf("turfline: %s\n", s.line().c_str());
  return 0;
}

}  // namespace cli
