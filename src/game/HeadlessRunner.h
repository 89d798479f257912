#pragma once
// The headless game: the real frame loop at a fixed 1/60 s frame with no window.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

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
  // "frames=600 time=10.000 scene=1 name=Level01"
  std::string line() const;
};

// Runs the game; throws when a scene fails to load.
RunSummary runHeadless(const RunOptions& options);

}  // namespace game
