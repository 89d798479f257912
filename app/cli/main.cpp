// turfline: the game in a window, headless runs, content checks and the saved-state tool.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "Args.h"
#include "Commands.h"

namespace {
void usage() {
  std::puts(
      "usage:\n"
      "  turfline [play] [--level N] [--data-dir DIR] [--content DIR] [--dev]\n"
      "                  [--screenshot FILE --frames N] [--seed S] [--autoplay]\n"
      "                  [--record FILE] [--dump FILE]\n"
      "  turfline run --headless [--level N] [--frames N | --seconds S] [--seed S]\n"
      "               [--data-dir DIR] [--dump FILE] [--input FILE] [--content DIR] [--autoplay]\n"
      "  turfline check [DIR | --content DIR]\n"
      "  turfline prefs list|get KEY|set KEY int|float VALUE [--data-dir DIR]\n");
}
}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "play";
  if (command.rfind("--", 0) == 0) command = "play";
  try {
    if (command == "run") return cli::runCommand(cli::Args(argc, argv, 2));
    if (command == "prefs") return cli::prefsCommand(cli::Args(argc, argv, 2));
    if (command == "check") return cli::checkCommand(cli::Args(argc, argv, 2));
    if (command == "play") return cli::playCommand(cli::Args(argc, argv, argc > 1 && std::strcmp(argv[1], "play") == 0 ? 2 : 1));
    if (command == "help" || command == "--help" || command == "-h") {
      usage();
      return 0;
    }
    std::fprintf(stderr, "turfline: unknown command '%s'\n", command.c_str());
    usage();
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "turfline: %s\n", e.what());
    return 1;
  }
}
