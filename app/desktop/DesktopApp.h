#pragma once
// The game in a window: the same frame loop as headless runs, fed by the window's input and drawn
// after every frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tl {
class Engine;
}

namespace desktop {

struct DesktopOptions {
  int level = -1;  // -1: start from the boot scene
  std::string dataDir;     // saved state; empty keeps the current store
  std::string contentDir;  // the game's content; empty for the default
  bool dev = false;  // the overlay and the development keys
  int width = 1280;
  int height = 720;
  // Starts in fullscreen for this run, whatever the settings say (F11 still switches it).
  bool fullscreen = false;
  // Saves what the window shows after `frames` frames and exits.
  std::string screenshot;
  int frames = -1;
  // Fixed frame time (screenshots and tests); real time otherwise.
  bool fixedFrameTime = false;
  uint64_t seed = 1;
  // The built-in player plays; what became of the level is printed when it ends.
  bool autoplay = false;
  // The first level shows the tap-to-start menu.
  bool startMenu = false;
  // Writes the game's input there when the window closes, for an exact replay (`run --input`).
  std::string recordFile;
  // An input script played beside the window's input (fixed frames: screenshots of a moment of play).
  std::string inputScript;
  // Writes the state of the game there as JSON when the window closes (as `run --dump` does).
  std::string dumpFile;
  // Prints a status line (StatusLine.h) to stdout every frame, for scripts that play by the mouse.
  bool status = false;
  // Builds the scene instead of the build list (tests).
  std::function<void(tl::Engine&)> setUp;
};

// Returns the process exit code.
int runDesktop(const DesktopOptions& options);

}  // namespace desktop
