#pragma once
// The headless game: the real frame loop at a fixed 1/60 s frame with no window.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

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
  int level = -1;  // build index to start from; -1 starts from the boot scene
  int frames = 600;
  std::optional<double> seconds;  // overrides frames when set
  uint64_t seed = 1;
  // Opens the saved state there; without it the run uses the current store (in memory unless
  // the caller opened one).
  std::optional<std::string> dataDir;
  // Writes the state of the run there as JSON when the run ends.
  std::optional<std::string> dumpFile;
  std::string inputScript;  // input script file; empty for no input
  std::string contentDir;  // empty: game::contentDir()
};

struct RunSummary {
  int64_t frames = 0;
  double gameTime = 0;
  int buildIndex = -1;
  std::string sceneName;
  // The game's state machine reports here once it exists.
  std::string gameState = "None";
  // False when some saved values could not be written to the data directory.
  bool savedStateWritten = true;
  // "frames=600 time=10.000 scene=1 name=Level01"
  std::string line() const;
};

// Runs the game; throws when a scene fails to load, RunRequestError when the options ask for a
// build index the build list does not have or a run length that is out of range.
RunSummary runHeadless(const RunOptions& options);
// Throws RunRequestError unless `level` is -1 (the boot scene) or an index of the build list.
void checkBuildIndex(const tl::Engine& engine, int level);

}  // namespace game
