// turfline: the game in a window, headless runs, content checks and the saved-state tool.
// Exit status: 0 done, 1 the command failed (a scene that does not load, saved state that could
// not be written, ...), 2 the command line was refused.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "game/HeadlessRunner.h"

int main(int argc, char** argv) {
  int code = 0;
  try {
    code = cli::runCommandLine(argc, argv);
  } catch (const game::RunRequestError& e) {
    std::fprintf(stderr, "turfline: %s\n", e.what());
    code = 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "turfline: %s\n", e.what());
    code = 1;
  }
  // Saved state is written and closed here, never by a destructor after main has returned.
  if (!cli::closeSavedState() && code == 0) code = 1;
  return code;
}
