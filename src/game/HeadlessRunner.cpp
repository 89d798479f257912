/*
 * Runs the game frame by frame without a window and reports how it went. runHeadless checks the
 * request, sets up the engine, opens the saved state and loads the first scene; then it either
 * steps a single run itself or hands over to playCampaign. Both paths end in finishRun, which
 * flushes the saved state, writes the dump and clears up a private directory. The game state, the
 * start-menu flag and the saved-state store are reached globally, not through the engine, so two
 * runs must not overlap in one process.
 */
#include "game/HeadlessRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "game/GameRegistration.h"
#include "game/RunDump.h"
#include "game/autoplay/Autoplayer.h"
#include "platform/core/Error.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/Recording.h"
#include "platform/prefs/PrefsStore.h"
#include "services/OutsideServices.h"
#include "ui/StartMenu.h"
#include "ui/UIManager.h"

namespace game {

std::string RunSummary::line() const {
  char buf[256];
  // snprintf cuts an overlong scene name to fit the buffer.
  std::snprintf(buf, sizeof buf, "frames=%lld time=%.3f scene=%d name=%s", static_cast<long long>(frames), gameTime,
                buildIndex, sceneName.c_str());
  return buf;
}

std::string RunSummary::outcomeLine() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s at game time %.3f s", outcome.c_str(), gameTime);
  return buf;
}

namespace {
bool levelEnded() {
  return UIManager::currentState == UIManager::GameState::LevelComplete ||
         UIManager::currentState == UIManager::GameState::LevelFailed;
}

bool isEmptyOrMissingDir(const std::string& dir) {
  std::error_code ec;
  // A missing folder qualifies, but one whose existence cannot be determined does not, so a replay
  // is refused when in doubt.
  if (!std::filesystem::exists(dir, ec)) return !ec;
  return std::filesystem::is_directory(dir, ec) && std::filesystem::is_empty(dir, ec) && !ec;
}

// A new directory of this process's own under the system's temporary directory.
std::filesystem::path makePrivateDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "turfline-replay-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, which is why pattern is returned afterwards.
  if (!mkdtemp(pattern.data())) throw tl::EngineError("cannot make a private data directory for the replay in " +
                                                      std::filesystem::temp_directory_path().string());
  return pattern;
}
}  // namespace

RunSummary summarize(const tl::Engine& engine) {
  RunSummary s;
  s.frames = engine.time().frameCount();
  s.gameTime = engine.time().time();
  if (engine.hasScene()) {
    s.buildIndex = engine.activeBuildIndex();
    s.sceneName = engine.scene().name();
  }
  // The outcome is set only for the two end states; otherwise it keeps its default, "time-out".
  s.gameState = gameStateName(UIManager::currentState);
  if (UIManager::currentState == UIManager::GameState::LevelComplete) s.outcome = "won";
  if (UIManager::currentState == UIManager::GameState::LevelFailed) s.outcome = "lost";
  return s;
}

void checkBuildIndex(const tl::Engine& engine, int level) {
  if (level == -1 || (level >= 0 && level < engine.sceneCount())) return;
  throw RunRequestError("--level " + std::to_string(level) + ": the build list has " +
                        std::to_string(engine.sceneCount()) + " scenes (build indices 0 to " +
                        std::to_string(engine.sceneCount() - 1) + ")");
}

namespace {
RunSummary finishRun(tl::Engine& engine, RunSummary s, const autoplay::Autoplayer* player, const RunOptions& options,
                     const std::filesystem::path& privateDir);

// Level after level from the boot scene, each with `framesPerLevel` frames to be won in.
RunSummary playCampaign(tl::Engine& engine, const autoplay::Autoplayer& player, int levels, int64_t framesPerLevel) {
  constexpr float kFrame = 1.0f / 60.0f;
  CampaignTally tally(engine, player, levels);
  int levelsBegun = 0;
  int64_t levelFrames = 0;
  for (;;) {
    // Tested before stepping, so a limit of 0 runs no frame. Frames spent in the boot scene count
    // too, until the first level begins.
    if (levelFrames >= framesPerLevel) {
      tally.timeOut();
      break;
    }
    // Taken before the step so that a level's game time includes the frame it loads on.
    const double before = engine.time().time();
    engine.step(kFrame);
    ++levelFrames;
    if (!tally.afterFrame(before)) break;
    if (tally.levelsBegun() != levelsBegun) {
      levelsBegun = tally.levelsBegun();
      levelFrames = 1;  // the frame a level loads on is its first
    }
  }
  RunSummary s = summarize(engine);
  s.levels = tally.levels();
  // The tally's verdict replaces the one from summarize, which sees only the current game state
  // and not how many levels were asked for.
  s.outcome = tally.outcome();
  return s;
}
}  // namespace

RunSummary runHeadless(const RunOptions& options) {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr double kMaxFrames = std::numeric_limits<int32_t>::max();
  if (options.frames && *options.frames < 0) throw RunRequestError("the run length must not be negative");
  // Written as a negated "is valid" test so that NaN and infinity are refused; the upper bound
  // keeps the frame count within 32 bits.
  if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds >= 0 &&
                           *options.seconds / kFrame <= kMaxFrames))
    throw RunRequestError("--seconds must be a finite number of seconds from 0 to " +
                          std::to_string(static_cast<long long>(kMaxFrames * kFrame)));
  std::shared_ptr<tl::InputScript> script;
  if (!options.inputScript.empty()) script = std::make_shared<tl::InputScript>(tl::InputScript::load(options.inputScript));
  // Points into the script, so the script has to outlive every use of replay.
  const tl::ReplayInfo* replay = script && script->replay() ? &*script->replay() : nullptr;

  tl::EngineConfig config;
  // An explicit seed wins over the recording's, and 1 is the fallback, so runs without a seed all
  // start from the same one.
  config.seed = options.seed ? *options.seed : replay ? replay->seed : 1;
  tl::Engine engine(config);
  std::unique_ptr<tl::ReplayDriver> driver;
  if (replay) driver = std::make_unique<tl::ReplayDriver>(engine, *replay, kFrame);
  setUpEngine(engine, options.contentDir.empty() ? contentDir() : options.contentDir);
  int level = options.level ? *options.level : replay ? replay->level : -1;
  // Needs the build list that setUpEngine installs, so it cannot move above that call.
  checkBuildIndex(engine, level);
  const bool campaign = options.autoplay && !options.level && !replay;
  if (options.levels && !campaign)
    throw RunRequestError("--levels plays a campaign from the boot scene: it needs --autoplay, and neither --level "
                          "nor a recorded game");
  if (options.levels && *options.levels < 1) throw RunRequestError("--levels must be at least 1");
  std::optional<std::string> dataDir = options.dataDir;
  std::filesystem::path privateDir;
  // The player's own default directory is not refused here; the next step swaps it for a private
  // one.
  if (replay && dataDir && !options.dataDirIsDefault && !isEmptyOrMissingDir(*dataDir))
    throw RunRequestError("--data-dir " + *dataDir + ": a recording replays only into an empty data directory (it " +
                          "brings its own saved state); name an empty or new one, or none for a private one");
  if (replay && (!dataDir || options.dataDirIsDefault)) {
    privateDir = makePrivateDataDir();
    dataDir = privateDir.string();
    std::fprintf(stderr, "turfline: replaying on a private data directory, %s, removed when the run ends\n",
                 dataDir->c_str());
  }
  // Saved state is opened once the request is known to be good.
  if (dataDir) tl::openPrefs(*dataDir);
  // Goes into the store just opened, and before the first scene loads, so the game starts from the
  // recording's saved state.
  if (replay) tl::restorePrefs(*replay);
  if (dataDir) services::journal().setDirectory(*dataDir);
  tl::Input::of(engine).setDevelopmentKeys(options.dev);
  if (script) tl::InputScript::attach(engine, script);
  std::shared_ptr<autoplay::Autoplayer> player;
  if (options.autoplay) player = autoplay::Autoplayer::attach(engine);
  // Assigned on every run, since the flag would otherwise keep the value of an earlier run in the
  // same process.
  StartMenu::showAtFirstLevel = options.startMenu || (replay && replay->startMenu) || campaign;
  engine.loadScene(level >= 0 ? level : 0);

  int64_t frames = 600;
  if (options.frames) frames = *options.frames;
  else if (replay) frames = driver->recordedFrames();
  else if (options.autoplay) frames = std::llround(kDefaultAutoplaySeconds / kFrame);
  // Seconds override every other length. Rounding matters because kFrame is a float slightly above
  // 1/60: 600 s divides to just under 36000, which truncation would turn into 35999.
  if (options.seconds) frames = std::llround(*options.seconds / kFrame);
  if (campaign) {
    RunSummary s = playCampaign(engine, *player, options.levels.value_or(1), frames);
    return finishRun(engine, s, player.get(), options, privateDir);
  }
  const bool untilEnd = options.untilLevelEnd || options.autoplay;
  // The summary of the frame the level ended on; an autoplayed win runs on to the next-level tap.
  std::optional<RunSummary> ended;
  int64_t waitFrames = 0;
  for (int64_t i = 0; i < frames; ++i) {
    engine.step(driver ? driver->beforeStep(i) : kFrame);
    tl::prefs().retryUnwritten();
    if (!untilEnd) continue;
    if (!ended && levelEnded()) {
      // Captured at once, because an autoplayed win keeps stepping and the later frames would
      // change the time and state reported.
      ended = summarize(engine);
      // Past this point a set `ended` implies a player, so the dereference below is valid.
      if (!player || ended->outcome != "won") break;
    }
    // The winning frame itself counts as the first waited, so 5 s is up after 300 frames. The
    // run's own frame limit can still end the wait sooner.
    if (ended && (player->wentOnToTheNextLevel() || ++waitFrames * kFrame >= kNextLevelWaitSeconds)) break;
  }
  RunSummary s = ended ? *ended : summarize(engine);
  return finishRun(engine, s, player.get(), options, privateDir);
}

namespace {
RunSummary finishRun(tl::Engine& engine, RunSummary s, const autoplay::Autoplayer* player, const RunOptions& options,
                     const std::filesystem::path& privateDir) {
  if (player) s.goals = player->history();
  // Flushed before the dump is built, so the dump is given the summary with the result of this
  // write.
  s.savedStateWritten = tl::prefs().flush();
  services::journal().flush();
  if (options.dumpFile) writeRunDump(*options.dumpFile, buildRunDump(engine, s, tl::prefs()));
  if (!privateDir.empty()) {
    std::string problem;
    // The store must be closed after the dump has read it and before its directory is deleted. A
    // failed close is reported and marks the saved state as unwritten.
    if (!tl::closePrefs(&problem)) {
      std::fprintf(stderr, "turfline: %s\n", problem.c_str());
      s.savedStateWritten = false;
    }
    services::journal().setDirectory(std::string());
    std::error_code ec;
    // A failed removal is ignored, so it cannot turn a finished run into an error.
    std::filesystem::remove_all(privateDir, ec);
  }
  return s;
}
}  // namespace

}  // namespace game
