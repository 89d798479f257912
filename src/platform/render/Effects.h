#pragma once
// Particle effects and line strips, as the game drives them; the window draws them.
#include <vector>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"

namespace tl {

// An effect plays for `duration` seconds of game time; a looping one plays until stopped.
// Playing a playing effect restarts it. Like a sound source, an effect plays only while it is
// enabled on an active object: playing it otherwise is refused with a warning (its time never
// counts while hidden), and hiding or disabling it stops it. Emission 0 leaves it playing, with
// no new particles.
class ParticleEffect final : public Component {
 public:
  std::string_view typeName() const override { return "ParticleEffect"; }

  float duration = 1.0f;
  bool loop = true;
  float emissionRate = 10.0f;  // particles a second
  bool playOnAwake = true;
  Color startColor{1, 1, 1, 1};
  float startSize = 1.0f;

  // Refused with a warning while the effect is disabled or its object inactive.
  void play();
  void stop();
  bool isPlaying() const;
  // Seconds since the last play (0 when stopped).
  float elapsed() const;
  int playCount() const { return playCount_; }

 protected:
  void onEnable() override;
  void onDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

// A polyline through its points (world space unless `worldSpace` is false).
class LineStrip final : public Component {
 public:
  std::string_view typeName() const override { return "LineStrip"; }

  std::vector<Vec3> points;
  bool worldSpace = true;
  float width = 0.1f;
  Color color{1, 1, 1, 1};

  int pointCount() const { return static_cast<int>(points.size()); }
  void setPointCount(int count) { points.resize(count < 0 ? 0 : count, Vec3(0.0f)); }
  // EngineError for an index outside the points.
  void setPoint(int index, const Vec3& p);
};

}  // namespace tl
