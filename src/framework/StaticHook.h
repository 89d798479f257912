#pragma once
// A static multicast callback owned by one class: reset when an instance of that class is
// created, with subscribers appending themselves. Each subscriber is kept with its owner, so a
// hook that outlives its scene never calls into a destroyed component; a subscriber without an
// owner (a free function) is always called. A hook that returns a value answers with the result of
// the last subscriber called (a value-initialised result when none is).
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"

namespace game {

template <class Signature>
class StaticHook;

template <class R, class... Args>
class StaticHook<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  // Drops every subscriber; `initial` (if any) becomes the only one.
  void reset(Fn initial = {}) {
    subscribers_.clear();
    if (initial) subscribers_.push_back({nullptr, false, std::move(initial)});
  }
  void add(const tl::Object* owner, Fn fn) {
    subscribers_.push_back({owner ? owner->lifeToken() : nullptr, owner != nullptr, std::move(fn)});
  }
  template <class C>
  void add(C* owner, R (C::*method)(Args...)) {
    add(owner, [owner, method](Args... a) { return (owner->*method)(std::forward<Args>(a)...); });
  }

  R operator()(Args... args) const {
    auto snapshot = subscribers_;
    if constexpr (std::is_void_v<R>) {
      for (const auto& s : snapshot)
        if (s.live()) s.fn(args...);
    } else {
      R result{};
      for (const auto& s : snapshot)
        if (s.live()) result = s.fn(args...);
      return result;
    }
  }
  size_t size() const { return subscribers_.size(); }

 private:
  struct Subscriber {
    std::shared_ptr<tl::LifeToken> life;
    bool owned;
    Fn fn;
    bool live() const { return fn && (!owned || (life && life->alive)); }
  };
  std::vector<Subscriber> subscribers_;
};

}  // namespace game
