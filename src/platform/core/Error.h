#pragma once
// The engine's error type. It captures a backtrace where it is thrown, so a hook that fails
// can be logged with the place of the fault, not only the place where it was caught.
#include <stdexcept>
#include <string>

namespace tl {

class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& what);
  const std::string& trace() const { return trace_; }

 private:
  std::string trace_;
};

// A backtrace of the calling thread, one frame a line.
std::string captureBacktrace(int skipFrames = 1);

}  // namespace tl
