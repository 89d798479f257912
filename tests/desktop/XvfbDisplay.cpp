#include "XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace testing_support {

XvfbDisplay::XvfbDisplay() {
  if (access("/usr/bin/Xvfb", X_OK) != 0) {
    error_ = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = std::strerror(errno);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::string fd = std::to_string(fds[1]);
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start";
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return;
  }
  display_ = ":" + number;
  if (const char* before = std::getenv("DISPLAY")) previous_ = before;
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Mesa's shader cache lives in the user's home and is shared between runs: a test leaves it
  // alone, and every run compiles its shaders afresh (a cached run also tripped the leak
  // checker's scan of the driver's thread-local storage at exit).
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (display_.empty()) return;
  if (previous_) setenv("DISPLAY", previous_->c_str(), 1);
  else unsetenv("DISPLAY");
}

}  // namespace testing_support
