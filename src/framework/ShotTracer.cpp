/*
 * Draws a shot as a two-point line that is switched on and then off again by a delayed call. A
 * shot enters through traceShot, which gets the shooter's tracer from of and hands both end points
 * to fire.
 */
#include "framework/ShotTracer.h"

#include "platform/render/Effects.h"
#include "platform/scene/Scene.h"

namespace game {

namespace {
constexpr float kChestHeight = 1.1f;
}

ShotTracer& ShotTracer::of(tl::GameObject& shooter) {
  if (tl::GameObject* existing = shooter.findChild(kObjectName))
    if (auto* tracer = existing->getComponent<ShotTracer>()) return *tracer;
  tl::GameObject& object = shooter.scene().createObject(kObjectName, &shooter);
  auto& line = object.addComponent<tl::LineStrip>();
  line.width = 0.05f;
  line.color = tl::Color(1.0f, 0.9f, 0.55f, 0.85f);
  // Keeps a newly made tracer invisible until fire has given the line its points.
  line.setEnabled(false);
  auto& tracer = object.addComponent<ShotTracer>();
  tracer.line_ = &line;
  return tracer;
}

void ShotTracer::fire(const tl::Vec3& from, const tl::Vec3& to) {
  if (!line_) line_ = getComponent<tl::LineStrip>();
  if (!line_) return;
  line_->points = {from, to};
  line_->setEnabled(true);
  ++shots_;
  invoke(&ShotTracer::Hide, kShowSeconds, "Hide");
}

bool ShotTracer::showing() const { return line_ && line_->enabled(); }

void ShotTracer::Hide() {
  if (line_) line_->setEnabled(false);
}

void traceShot(tl::GameObject& shooter, const tl::Vec3& from, const tl::GameObject& target) {
  // Raises the end point along y: a target at (2, 0, 5) is hit at (2, 1.1, 5).
  const tl::Vec3 to = target.position() + tl::Vec3(0, kChestHeight, 0);
  ShotTracer::of(shooter).fire(from, to);
}

}  // namespace game
