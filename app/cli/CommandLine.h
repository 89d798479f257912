#pragma once
// Reads the command line and runs the command it names; returns the exit status. A refused
// command line prints what was wrong and gives 2; --help prints the usage and gives 0.
namespace cli {

int runCommandLine(int argc, char** argv);

}  // namespace cli
