#pragma once
// Draws the scene's meshes flat-shaded with one directional light, optional shadows from that
// light, the curved-world bend, and unlit coloured triangles (particles and lines).
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ViewMath.h"
#include "platform/render/Mesh.h"

namespace desktop {

// The curved-world bend: beyond `offset` world units from `center` (measured along `direction`
// when it is set, otherwise across the ground), a vertex drops by power * distance^2 / 100.
struct CurveParams {
  tl::Vec3 center{0.0f};
  tl::Vec3 direction{0.0f};
  float power = 0;
  float offset = 0;
};

struct DrawItem {
  glm::mat4 model{1.0f};
  const tl::Mesh* mesh = nullptr;
  tl::Vec4 color{1, 1, 1, 1};
  tl::Vec3 emission{0.0f};
  float metallic = 0;
  float glossiness = 0.5f;
  bool castShadows = true;
  bool inView = true;  // false: only its shadow is drawn
  bool curved = false;
  CurveParams curve;
  // A closed mesh drawn unmirrored: faces turned away from the viewer are skipped.
  bool cullBackFaces = false;
};

// A vertex of the unlit pass.
struct FlatVertex {
  tl::Vec3 position;
  tl::Vec4 color;
};

struct LightSetup {
  tl::Vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
  tl::Vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  tl::Vec3 ambient{0.35f, 0.38f, 0.45f};
};

enum class Shadows { Off, Hard, Soft };

struct FrameView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  tl::Vec3 cameraPosition{0.0f};
  bool keepDepthTexture = false;
  // The part of the world that shadows are drawn for (the camera's view out to the shadow
  // distance); empty (min above max) for everything drawn.
  tl::Vec3 shadowMin{1.0f}, shadowMax{-1.0f};
};

FrameView frameView(const CameraView& camera, float aspect);

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void beginFrame(int width, int height, const tl::Vec4& clearColor);
  void draw(const FrameView& view, const LightSetup& light, const std::vector<DrawItem>& items,
            Shadows shadows = Shadows::Off, const std::vector<FlatVertex>& flat = {});
  // The scene's depth of the last frame drawn with `keepDepthTexture` (0 before any).
  GLuint depthTexture() const { return depthTexture_; }
  // Drops GPU copies of mesh contents not drawn for two seconds (an edited mesh leaves its old
  // content behind).
  void collectGarbage();
  int uploadsThisFrame() const { return uploads_; }
  // Draw calls of the last frame's lit and shadow passes (each draws all instances of a mesh).
  int drawCallsThisFrame() const { return drawCalls_; }

  struct BendUniforms {
    GLint curved = -1, center = -1, direction = -1, power = -1, offset = -1;
  };
  // What one instance of a mesh brings to the vertex shader.
  struct Instance {
    glm::mat4 model;
    tl::Vec4 color;
    tl::Vec4 emission;
    tl::Vec2 surface;  // glossiness, metallic
    tl::Vec2 unused;
  };
  // Instances of one mesh drawn with one call, from `first` in the frame's instance buffer.
  struct Batch {
    const DrawItem* sample = nullptr;  // its mesh and bend
    GLsizei first = 0, count = 0;
  };

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    int64_t lastUsed = 0;
  };
  struct ProgramUniforms {
    GLint viewProjection = -1, lightViewProjection = -1, lightDir = -1, lightColor = -1, ambient = -1;
    GLint cameraPos = -1, shadows = -1, shadowMap = -1;
  };
  static BendUniforms bendUniforms(GLuint program);
  GpuMesh& upload(const tl::Mesh& mesh);
  void ensureShadowMap();
  glm::mat4 lightMatrix(const FrameView& view, const LightSetup& light, const std::vector<DrawItem>& items) const;
  // Groups `picked` (indices into items, in drawing order) into batches of one mesh and bend.
  // With `keepOrder` only neighbours in the order share a batch (see-through items).
  void batch(const std::vector<DrawItem>& items, const std::vector<size_t>& picked, bool keepOrder,
             std::vector<Batch>& out);
  void drawBatches(const std::vector<Batch>& batches, const BendUniforms& bend);
  void shadowPass(const glm::mat4& lightVp, const std::vector<Batch>& casters);
  void flatPass(const glm::mat4& vp, const std::vector<FlatVertex>& flat);
  void keepDepth();

  GLuint lit_ = 0, depth_ = 0, flat_ = 0;
  BendUniforms litBend_, depthBend_;
  ProgramUniforms litUniforms_;
  GLint depthViewProjection_ = -1, flatViewProjection_ = -1;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  GLuint flatVao_ = 0, flatVbo_ = 0;
  GLuint instanceVbo_ = 0;
  GLuint depthTexture_ = 0;
  int depthW_ = 0, depthH_ = 0;
  int width_ = 1, height_ = 1;
  int64_t frame_ = 0;
  int uploads_ = 0;
  int drawCalls_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;  // by content
  // The frame's scratch, kept so that a frame does not allocate.
  std::vector<std::pair<float, size_t>> order_;
  std::vector<size_t> picked_;
  std::vector<Instance> instances_;
  std::vector<Batch> opaque_, seeThrough_, casters_;
  std::unordered_map<uint64_t, std::vector<size_t>> groups_;  // by content
  std::vector<uint64_t> batchContents_;
};

}  // namespace desktop
