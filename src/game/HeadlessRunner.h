#pragma once
// The headless game: the real frame loop at a fixed 1/60 s frame with no window.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/CampaignTally.h"

namespace tl {
class Engine;
}

namespace game {

// A run asked for something the game does not have (a build index past the build list, ...).
class RunRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunOptions {
  // Build index to start from; none starts from the boot scene (or where a recording began).
  std::optional<int> level;
  // The run's length; none: a recording's length, 600 frames without one, and for the
  // autoplayer the time limit kDefaultAutoplaySeconds.
  std::optional<int> frames;
  std::optional<double> seconds;  // overrides frames when set
  std::optional<uint64_t> seed;   // none: a recording's seed, else 1
  // Opens the saved state there; without it the run uses the current store (in memory unless
  // the caller opened one).
  // A recording (an input script with saved state of its own) never replays into saved state
  // it was not given empty: with `dataDir` set it must name an empty or missing directory
  // (RunRequestError otherwise); without one, or when `dataDirIsDefault` says it is the player's
  // own, the replay runs on a private temporary directory, removed when the run ends.
  std::optional<std::string> dataDir;
  bool dataDirIsDefault = false;
  // Writes the state of the run there as JSON when the run ends.
  std::optional<std::string> dumpFile;
  // Input script file; empty for no input. A recorded game replays with its own seed, start,
  // frame lengths and clock readings.
  std::string inputScript;
  std::string contentDir;  // empty: game::contentDir()
  // The built-in player plays; the run also ends when the level does. A level it wins it leaves
  // as a player does, through the level-complete screen's button to the next level: the run ends
  // on the frame of that tap (or kNextLevelWaitSeconds after the win), before it loads,
  // so the saved state holds the progress and the summary and the dump show the level won.
  bool autoplay = false;
  // With `autoplay` and no `level` (nor a recording) the run is a campaign: it starts at the boot
  // scene with the start menu, and the built-in player goes on from level to level as a player
  // does until it has won this many levels (or loses one, or one runs out of time: the run's
  // length is per level). None: 1.
  std::optional<int> levels;
  // Ends the run on the frame the game state becomes `LevelComplete` or `LevelFailed`.
  bool untilLevelEnd = false;
  // The first level shows the tap-to-start menu, as in the window (a recording made with the
  // menu replays with it whatever this says).
  bool startMenu = false;
  // Development keys (W, E, R recolour the barracks, C logs the army) work; off in normal play.
  bool dev = false;
};

constexpr double kDefaultAutoplaySeconds = 600;
constexpr double kNextLevelWaitSeconds = 5;

struct RunSummary {
  int64_t frames = 0;
  double gameTime = 0;
  int buildIndex = -1;
  std::string sceneName;
  // The game's state machine reports here once it exists.
  std::string gameState = "None";
  // "won" (the level was completed), "lost" (it failed) or "time-out" (neither within the run).
  std::string outcome = "time-out";
  // The autoplayer's goals as they changed ("12.350 kill enemies").
  std::vector<std::string> goals;
  // A campaign's levels, in the order played (empty for a run of one given level).
  std::vector<LevelResult> levels;
  // False when some saved values could not be written to the data directory.
  bool savedStateWritten = true;
  // "frames=600 time=10.000 scene=1 name=Level01"
  std::string line() const;
  // "won at game time 41.250 s"
  std::string outcomeLine() const;
};

// What a run has come to so far: frames, game time, the active scene and the game state.
RunSummary summarize(const tl::Engine& engine);

// Runs the game; throws when a scene fails to load, RunRequestError when the options ask for a
// build index the build list does not have, a run length that is out of range, or `levels` that
// is not a campaign (a level given, a recording, no autoplay) or not at least 1.
RunSummary runHeadless(const RunOptions& options);
// Throws RunRequestError unless `level` is -1 (the boot scene) or an index of the build list.
void checkBuildIndex(const tl::Engine& engine, int level);

}  // namespace game
