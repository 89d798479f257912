/*
 * Turns playing particle effects and line strips into world-space triangles, appended to the
 * caller's vertex list, which is not cleared here. Each collector walks the scene's objects of its
 * type, skips those with nothing to show, and makes every particle or segment two triangles turned
 * towards the given camera position. Nothing is kept between calls, so the lists are rebuilt from
 * the effect clocks and line points each time.
 */
#include "EffectGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/render/Effects.h"
#include "platform/scene/Scene.h"

namespace desktop {

namespace {

tl::Vec4 toVec(const tl::Color& c) { return {c.r, c.g, c.b, c.a}; }

// A stable hash for the particles of one play of one effect.
uint32_t mixBits(uint32_t x) {
  // Each step can be undone (a xor with a shifted copy, an odd multiplier), so different inputs
  // give different outputs. Zero stays zero, which is why unit() adds a constant first.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Advances the caller's state and scales its low 24 bits to 0..1, both ends included; a float
// holds 24 bits exactly. The order of the calls decides which property gets which number.
float unit(uint32_t& state) {
  state = mixBits(state + 0x9e3779b9U);
  return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff);
}

void quad(const tl::Vec3& c, const tl::Vec3& right, const tl::Vec3& up, const tl::Vec4& color,
          std::vector<FlatVertex>& out) {
  tl::Vec3 a = c - right - up, b = c + right - up, d = c + right + up, e = c - right + up;
  for (const tl::Vec3& p : {a, b, d, a, d, e}) out.push_back({p, color});
}

}  // namespace

// Particles are a pure function of the effect's play time: particle i leaves at i / rate with a
// direction and speed of its own, lives for its lifetime and fades out. So they need no state
// and look the same on every run.
void collectParticles(const tl::Scene& scene, const tl::Vec3& cameraPosition, std::vector<FlatVertex>& out) {
  for (tl::ParticleEffect* fx : scene.findObjectsOfType<tl::ParticleEffect>()) {
    if (!fx->isPlaying() || fx->emissionRate <= 0) continue;
    const float t = fx->elapsed();
    const float lifetime = std::clamp(fx->duration, 0.3f, 1.5f);
    const float rate = std::min(fx->emissionRate, 2000.0f);
    // A one-shot effect stops emitting at its duration while t runs on, so the last particles
    // still live out their time.
    float emitUntil = fx->loop ? t : std::min(t, fx->duration);
    // Only births within the last lifetime can be visible. A loop at t = 2 with rate 10 and
    // lifetime 0.5 gives 15 to 20; particle 15 is just 0.5 old and the age test drops it.
    int first = std::max(0, static_cast<int>(std::floor((t - lifetime) * rate)));
    int last = static_cast<int>(std::floor(emitUntil * rate));
    if (last - first > 4000) first = last - 4000;
    tl::Vec3 origin = fx->gameObject().position();
    tl::Vec3 toCamera = cameraPosition - origin;
    tl::Vec3 forward = glm::length(toCamera) > 1e-4f ? glm::normalize(toCamera) : tl::Vec3(0, 0, -1);
    // Looking almost straight up or down, the cross product with Y would shrink towards zero and
    // could not be normalized, so Z stands in.
    tl::Vec3 right = glm::cross(std::fabs(forward.y) > 0.99f ? tl::Vec3(0, 0, 1) : tl::Vec3(0, 1, 0), forward);
    right = glm::normalize(right);
    tl::Vec3 up = glm::normalize(glm::cross(forward, right));
    uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(fx->gameObject().name())) ^
                    static_cast<uint32_t>(fx->playCount() * 7919);
    for (int i = first; i <= last; ++i) {
      float born = static_cast<float>(i) / rate;
      float age = t - born;
      if (age < 0 || age >= lifetime) continue;
      // Seeding from the index keeps a particle's direction and speed the same from frame to frame
      // while the window of live indices moves on.
      uint32_t s = mixBits(seed ^ static_cast<uint32_t>(i));
      float yaw = unit(s) * 6.2831853f, lift = 0.2f + 0.8f * unit(s), speed = 1.5f + 2.0f * unit(s);
      tl::Vec3 dir(std::cos(yaw) * (1 - lift * 0.5f), lift, std::sin(yaw) * (1 - lift * 0.5f));
      tl::Vec3 p = origin + dir * speed * age + tl::Vec3(0, -2.0f, 0) * age * age;
      float life = age / lifetime;
      float size = fx->startSize * 0.5f * (1.0f - 0.5f * life);
      tl::Vec4 color = toVec(fx->startColor);
      // The fade is slow at first: at half its life a particle keeps 0.75 of its alpha.
      color.w *= 1.0f - life * life;
      quad(p, right * size, up * size, color, out);
    }
  }
}

void collectLines(const tl::Scene& scene, const tl::Vec3& cameraPosition, std::vector<FlatVertex>& out) {
  for (tl::LineStrip* line : scene.findObjectsOfType<tl::LineStrip>()) {
    if (!line->isActiveAndEnabled() || line->points.size() < 2) continue;
    const tl::GameObject& o = line->gameObject();
    tl::Vec4 color = toVec(line->color);
    float half = line->width * 0.5f;
    for (size_t i = 0; i + 1 < line->points.size(); ++i) {
      tl::Vec3 a = line->worldSpace ? line->points[i] : o.transformPoint(line->points[i]);
      tl::Vec3 b = line->worldSpace ? line->points[i + 1] : o.transformPoint(line->points[i + 1]);
      tl::Vec3 along = b - a;
      if (glm::length(along) < 1e-6f) continue;
      // The ribbon widens at right angles to both the segment and the line to the camera. Seen end
      // on, that product vanishes and world up is used; a vertical segment seen end on is skipped.
      tl::Vec3 side = glm::cross(along, cameraPosition - (a + b) * 0.5f);
      if (glm::length(side) < 1e-6f) side = glm::cross(along, tl::Vec3(0, 1, 0));
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side) * half;
      for (const tl::Vec3& p : {a - side, b - side, b + side, a - side, b + side, a + side}) out.push_back({p, color});
    }
  }
}

}  // namespace desktop
