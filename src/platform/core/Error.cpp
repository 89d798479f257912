/*
 * Records the call stack when an EngineError is constructed and formats it as text, with C++ names
 * demangled where possible. The constructor skips two frames, captureBacktrace and itself, so the
 * trace starts at its caller.
 */
#include "platform/core/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace tl {

EngineError::EngineError(const std::string& what)
    : std::runtime_error(what), trace_(captureBacktrace(2)) {}

std::string captureBacktrace(int skipFrames) {
  void* frames[48];
  int count = backtrace(frames, 48);
  // The symbol array is one malloc block, so a single free releases it. If it is null, each frame
  // prints as "?".
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
  std::string out;
  for (int i = skipFrames; i < count; ++i) {
    std::string line = symbols ? symbols.get()[i] : "?";
    // Demangle the "(name+offset)" part when there is one.
    auto open = line.find('(');
    auto plus = line.find('+', open == std::string::npos ? 0 : open);
    // An empty name, as in "(+0x1a)", is left alone, and so is one that fails to demangle.
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      std::unique_ptr<char, void (*)(void*)> demangled(
          abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
      if (status == 0 && demangled) line = line.substr(0, open + 1) + demangled.get() + line.substr(plus);
    }
    out += "  at " + line + "\n";
  }
  return out;
}

}  // namespace tl
