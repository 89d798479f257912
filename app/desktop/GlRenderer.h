#pragma once
// Draws flat-shaded meshes with one directional light.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ViewMath.h"

namespace desktop {

struct MeshData {
  std::vector<tl::Vec3> positions;
  std::vector<tl::Vec3> normals;  // optional; faces are shaded flat from their geometry
  std::vector<uint32_t> indices;
};

struct DrawItem {
  glm::mat4 model{1.0f};
  const MeshData* mesh = nullptr;
  uint64_t meshVersion = 0;  // a new version re-uploads the mesh
  tl::Vec4 color{1, 1, 1, 1};
  tl::Vec3 emission{0.0f};
  float metallic = 0;
  float glossiness = 0.5f;
};

struct LightSetup {
  tl::Vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
  tl::Vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  tl::Vec3 ambient{0.35f, 0.38f, 0.45f};
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void beginFrame(int width, int height, const tl::Vec4& clearColor);
  void draw(const CameraView& camera, const LightSetup& light, const std::vector<DrawItem>& items);
  // Drops GPU copies of meshes not drawn for a while.
  void collectGarbage();

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  GpuMesh& upload(const MeshData& mesh, uint64_t version);

  GLuint program_ = 0;
  int width_ = 1, height_ = 1;
  int64_t frame_ = 0;
  std::unordered_map<const MeshData*, GpuMesh> meshes_;
};

}  // namespace desktop
