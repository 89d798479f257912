/*
 * Keeps the vertices of the first frame as a base and rebuilds the mesh from them every frame, so
 * the offsets never add up.
 */
#include "effects/MeshWave.h"

#include <cmath>

#include "effects/PerlinNoise.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace effects {

void MeshWave::onStart() {
  filter_ = getComponent<tl::MeshFilter>();
  if (tl::MeshFilter* f = filter_.tryGet())
    mesh = &f->mesh();
  else
    tl::log::warning(gameObject().path() + ": MeshWave: no MeshFilter whose mesh to wave");
}

void MeshWave::onFrame() {
  if (!mesh || !filter_) return;
  const float dt = engine().time().deltaTime();
  // time_ stays 0 in the capturing frame, so the sine starts from phase x + y + z.
  if (!captured_) {
    baseHeight = mesh->vertices();
    captured_ = true;
  } else {
    time_ += dt;
  }
  noiseWalk += dt * windSpeed;
  std::vector<tl::Vec3> vertices(baseHeight.size());
  for (size_t i = 0; i < baseHeight.size(); ++i) {
    const tl::Vec3& b = baseHeight[i];
    const float wave = std::sin(time_ * speed + b.x + b.y + b.z) * scale;
    // The noise is 0 to 1, so a positive strength pushes towards +Z only: noise 0.5 at strength 1
    // gives 0.5.
    const float wind = perlinNoise(b.x + noiseWalk, b.y + std::sin(time_ * 0.1f)) * noiseStrength;
    vertices[i] = tl::Vec3(b.x, b.y + wave, b.z + wind);
  }
  mesh->setVertices(std::move(vertices));
  mesh->recalculateNormals();
}

}  // namespace effects
