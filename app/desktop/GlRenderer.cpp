#include "GlRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "GlShader.h"

namespace desktop {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Faces are shaded flat: the normal comes from the screen-space derivatives of the position, turned
// toward the camera so either winding lights the same way.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uGloss;
out vec4 fragColor;
void main() {
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toCamera = normalize(uCameraPos - vWorld);
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 toLight = normalize(-uLightDir);
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 h = normalize(toLight + toCamera);
  float spec = pow(max(dot(n, h), 0.0), mix(4.0, 64.0, uGloss)) * uGloss * 0.25;
  vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * spec + uEmission;
  fragColor = vec4(lit, uColor.a);
}
)";
}  // namespace

GlRenderer::GlRenderer() { program_ = buildProgram(kVertex, kFragment, "lit"); }

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteProgram(program_);
}

void GlRenderer::beginFrame(int width, int height, const tl::Vec4& clearColor) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  ++frame_;
  glViewport(0, 0, width_, height_);
  glClearColor(clearColor.x, clearColor.y, clearColor.z, clearColor.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlRenderer::GpuMesh& GlRenderer::upload(const MeshData& mesh, uint64_t version) {
  GpuMesh& g = meshes_[&mesh];
  g.lastUsed = frame_;
  if (g.vao && g.version == version) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  g.version = version;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(tl::Vec3)),
               mesh.positions.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(tl::Vec3), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.count = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(0);
  return g;
}

void GlRenderer::draw(const CameraView& camera, const LightSetup& light, const std::vector<DrawItem>& items) {
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glm::mat4 vp = projectionMatrix(camera, static_cast<float>(width_) / static_cast<float>(height_)) * viewMatrix(camera);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
  glm::vec3 dir = glm::normalize(light.direction);
  glUniform3fv(glGetUniformLocation(program_, "uLightDir"), 1, glm::value_ptr(dir));
  glm::vec3 lc = light.color * light.intensity;
  glUniform3fv(glGetUniformLocation(program_, "uLightColor"), 1, glm::value_ptr(lc));
  glUniform3fv(glGetUniformLocation(program_, "uAmbient"), 1, glm::value_ptr(light.ambient));
  glUniform3fv(glGetUniformLocation(program_, "uCameraPos"), 1, glm::value_ptr(camera.position));
  GLint uModel = glGetUniformLocation(program_, "uModel");
  GLint uColor = glGetUniformLocation(program_, "uColor");
  GLint uEmission = glGetUniformLocation(program_, "uEmission");
  GLint uGloss = glGetUniformLocation(program_, "uGloss");
  for (const DrawItem& item : items) {
    if (!item.mesh || item.mesh->indices.empty()) continue;
    GpuMesh& g = upload(*item.mesh, item.meshVersion);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniform4fv(uColor, 1, glm::value_ptr(item.color));
    glUniform3fv(uEmission, 1, glm::value_ptr(item.emission));
    glUniform1f(uGloss, item.glossiness);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glUseProgram(0);
}

void GlRenderer::collectGarbage() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
