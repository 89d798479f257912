#pragma once
// The unlit triangles of particle effects and line strips, built on the CPU each frame.
#include <vector>

#include "GlRenderer.h"

namespace tl {
class Scene;
}

namespace desktop {

// Camera-facing quads of the particles alive now.
void collectParticles(const tl::Scene& scene, const tl::Vec3& cameraPosition, std::vector<FlatVertex>& out);
// Camera-facing ribbons along the line strips.
void collectLines(const tl::Scene& scene, const tl::Vec3& cameraPosition, std::vector<FlatVertex>& out);

}  // namespace desktop
