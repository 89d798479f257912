#pragma once
// Delayed and next-frame callbacks. The routines run on the WaitSystem component itself, so they
// end with its scene, whichever component asked for them. A callback belongs to an owner object:
// a callback without one (a free function) is dropped, and so is one whose owner has been
// destroyed meanwhile. A callback that throws is logged with its trace.
#include <functional>
#include <memory>

#include "platform/scene/Component.h"

namespace game {

class WaitSystem final : public tl::Component {
 public:
  using Callback = std::function<void()>;
  std::string_view typeName() const override { return "WaitSystem"; }

  // Calls `callback` once `seconds` of game time have passed.
  tl::RoutineHandle WaitRoutine(float seconds, const tl::Object* owner, Callback callback);
  // Calls `callback` on the next frame.
  tl::RoutineHandle WaitFrameRoutine(const tl::Object* owner, Callback callback);

  template <class C>
  tl::RoutineHandle WaitRoutine(float seconds, C* target, void (C::*method)()) {
    return WaitRoutine(seconds, target, [target, method] { (target->*method)(); });
  }
  template <class C>
  tl::RoutineHandle WaitFrameRoutine(C* target, void (C::*method)()) {
    return WaitFrameRoutine(target, [target, method] { (target->*method)(); });
  }

 private:
  struct Bound {
    const tl::Object* owner = nullptr;
    std::shared_ptr<tl::LifeToken> life;
    Callback callback;
  };
  static Bound bind(const tl::Object* owner, Callback callback);
  tl::Routine waitSecondsThenCall(double seconds, Bound bound);
  tl::Routine waitFrameThenCall(Bound bound);
  static void guardedCall(const Bound& bound);
};

}  // namespace game
