#pragma once
// The streak of a shot: a bright line from the muzzle to the target that shows for a moment.
// Every shooter gets one tracer object the first time it fires (made lazily, so a fighter that
// never shoots carries none); a new shot restarts the streak.
#include "platform/scene/Component.h"

namespace tl {
class LineStrip;
}

namespace game {

class ShotTracer final : public tl::Component {
 public:
  static constexpr float kShowSeconds = 0.07f;
  static constexpr const char* kObjectName = "Tracer";
  std::string_view typeName() const override { return "ShotTracer"; }

  // The tracer of `shooter`, made under it on first use.
  static ShotTracer& of(tl::GameObject& shooter);

  // Shows the streak from `from` to `to` for kShowSeconds.
  void fire(const tl::Vec3& from, const tl::Vec3& to);
  int shots() const { return shots_; }
  bool showing() const;

 private:
  void Hide();
  tl::LineStrip* line_ = nullptr;
  int shots_ = 0;
};

// A shot's feedback: the tracer from `from` to the target's chest height.
void traceShot(tl::GameObject& shooter, const tl::Vec3& from, const tl::GameObject& target);

}  // namespace game
