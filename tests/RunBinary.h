#pragma once
// Runs the turfline binary with arguments and collects what it printed (stdout and stderr).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace testing_support {

struct CommandResult {
  int code = -1;
  std::string out;
};

// Runs a shell command line as it stands.
inline CommandResult shell(const std::string& commandLine) {
  std::string cmd = commandLine + " 2>&1";
  CommandResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline CommandResult turfline(const std::string& args) { return shell(std::string(TURFLINE_BINARY) + " " + args); }

// The older calling form: output returned, exit code through the pointer.
inline std::string runBinary(const std::string& args, int* exitCode) {
  CommandResult r = turfline(args);
  *exitCode = r.code;
  return r.out;
}

}  // namespace testing_support
