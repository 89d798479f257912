#pragma once
// Resumable routines on C++20 coroutines. A routine is a member coroutine of a component that
// returns Routine and suspends with `co_await nextFrame()`, `co_await waitSeconds(t)` or
// `co_await waitUntil(condition)`. The scene's scheduler resumes routines after the per-frame
// hooks, at most one step per frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace tl {

class Component;

struct Wait {
  enum class Kind { Frame, Seconds, Until };
  Kind kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr exception;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
// Resumes next frame.
inline WaitAwaiter nextFrame() { return {Wait{Wait::Kind::Frame, 0, {}}}; }
// Resumes on the first frame at which `s` seconds of game time have passed since the wait
// began (next frame at the earliest).
inline WaitAwaiter waitSeconds(double s) { return {Wait{Wait::Kind::Seconds, s, {}}}; }
// Tested once a frame, first on the next frame.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {Wait{Wait::Kind::Until, 0, std::move(condition)}};
}
inline WaitAwaiter waitWhile(std::function<bool()> condition) {
  return waitUntil([c = std::move(condition)] { return !c(); });
}

// Identifies one started routine and its owner. Stopping a finished or empty handle does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace tl
