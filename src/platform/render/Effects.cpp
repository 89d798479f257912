/*
 * Keeps a particle effect's state as a flag and a start time on the engine's clock, from which
 * elapsed time and the playing state are worked out on each call. Enabling the component can start
 * it. Line strip points are written behind a bounds check.
 */
#include "platform/render/Effects.h"

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace tl {

void ParticleEffect::play() {
  if (!isActiveAndEnabled()) {
    log::warning(describe() + ": cannot play while the effect is inactive or disabled");
    return;
  }
  playing_ = true;
  startedAt_ = engine().time().time();
  ++playCount_;
}

void ParticleEffect::stop() { playing_ = false; }

float ParticleEffect::elapsed() const {
  return playing_ ? static_cast<float>(engine().time().time() - startedAt_) : 0.0f;
}

// The flag stays set after a one-shot runs out: with duration 1 and 1.5 seconds elapsed, this
// returns false.
bool ParticleEffect::isPlaying() const {
  if (!playing_ || !isActiveAndEnabled()) return false;
  return loop || elapsed() < duration;
}

void ParticleEffect::onEnable() {
  if (playOnAwake) play();
}

void LineStrip::setPoint(int index, const Vec3& p) {
  if (index < 0 || index >= pointCount())
    throw EngineError("point " + std::to_string(index) + " of " + describe() + " is outside its " + std::to_string(pointCount()) + " points");
  points[index] = p;
}

}  // namespace tl
