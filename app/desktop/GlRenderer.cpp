/*
 * Draws a frame's items with instanced OpenGL calls into the window's framebuffer, after an
 * optional depth pass seen from the light. beginFrame sets the size and clears the target, so it
 * comes before draw. draw sorts the items by distance, groups them into batches and puts the
 * instances of all passes into one buffer, uploaded once before any pass reads it. Meshes go to
 * the GPU on first use, keyed by content id, and are dropped after a spell without use. A current
 * GL context is needed throughout, also for construction and destruction.
 */
#include "GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "GlShader.h"
#include "GlShaderSources.h"

namespace desktop {

namespace {
// Side of the square shadow map in texels. The texture and the shadow pass's viewport both use it
// and have to agree.
constexpr int kShadowSize = 1024;

}  // namespace

// A name the program does not use yields -1, and GL ignores uniform calls on location -1, so one
// list serves both programs.
GlRenderer::BendUniforms GlRenderer::bendUniforms(GLuint program) {
  return {glGetUniformLocation(program, "uCurved"), glGetUniformLocation(program, "uCurveCenter"),
          glGetUniformLocation(program, "uCurveDirection"), glGetUniformLocation(program, "uCurvePower"),
          glGetUniformLocation(program, "uCurveOffset")};
}

namespace {
// Writes to the program in use, which has to be the one `u` was queried from. For an item that is
// not curved the other four uniforms keep their earlier values.
void setBend(const GlRenderer::BendUniforms& u, const DrawItem& item) {
  glUniform1i(u.curved, item.curved ? 1 : 0);
  if (!item.curved) return;
  glUniform3fv(u.center, 1, glm::value_ptr(item.curve.center));
  glUniform3fv(u.direction, 1, glm::value_ptr(item.curve.direction));
  glUniform1f(u.power, item.curve.power);
  glUniform1f(u.offset, item.curve.offset);
}
}  // namespace

// The shadow bounds keep their defaults, min above max, so shadows cover everything drawn unless
// the caller narrows them.
FrameView frameView(const CameraView& camera, float aspect) {
  return {viewMatrix(camera), projectionMatrix(camera, aspect), camera.position, false};
}

GlRenderer::GlRenderer() {
  lit_ = buildProgram(shaders::kLitVertex, shaders::kLitFragment, "lit");
  depth_ = buildProgram(shaders::kDepthVertex, shaders::kDepthFragment, "shadow depth");
  flat_ = buildProgram(shaders::kFlatVertex, shaders::kFlatFragment, "unlit");
  litBend_ = bendUniforms(lit_);
  depthBend_ = bendUniforms(depth_);
  litUniforms_.viewProjection = glGetUniformLocation(lit_, "uViewProjection");
  litUniforms_.lightViewProjection = glGetUniformLocation(lit_, "uLightViewProjection");
  litUniforms_.lightDir = glGetUniformLocation(lit_, "uLightDir");
  litUniforms_.lightColor = glGetUniformLocation(lit_, "uLightColor");
  litUniforms_.ambient = glGetUniformLocation(lit_, "uAmbient");
  litUniforms_.cameraPos = glGetUniformLocation(lit_, "uCameraPos");
  litUniforms_.shadows = glGetUniformLocation(lit_, "uShadows");
  litUniforms_.shadowMap = glGetUniformLocation(lit_, "uShadowMap");
  depthViewProjection_ = glGetUniformLocation(depth_, "uViewProjection");
  flatViewProjection_ = glGetUniformLocation(flat_, "uViewProjection");
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &flatVbo_);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers both the layout and flatVbo_, so flatPass only has to refill the
  // buffer.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                        reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
  glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &flatVbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &flatVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (depthTexture_) glDeleteTextures(1, &depthTexture_);
  glDeleteProgram(lit_);
  glDeleteProgram(depth_);
  glDeleteProgram(flat_);
}

void GlRenderer::beginFrame(int width, int height, const tl::Vec4& clearColor) {
  // A window without area counts as 1 by 1, which keeps the viewport and the depth texture at a
  // valid size.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  ++frame_;
  uploads_ = 0;
  // With a check every 60 frames and a limit of 120, a mesh goes between 121 and 180 frames after
  // its last use.
  if (frame_ % 60 == 0) collectGarbage();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glClearColor(clearColor.x, clearColor.y, clearColor.z, clearColor.w);
  // glClear obeys the depth mask, so with writes off the old depth would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlRenderer::GpuMesh& GlRenderer::upload(const tl::Mesh& mesh) {
  // Meshes of the same content share one copy; an edited mesh has a content of its own.
  GpuMesh& g = meshes_[mesh.contentId()];
  // A new content id gets a zeroed entry, and a vao of 0 marks it as not uploaded. The mark is
  // refreshed on reuse too, which keeps collectGarbage away. The returned reference survives later
  // insertions into the map, but not the erasing of its entry.
  g.lastUsed = frame_;
  if (g.vao) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  ++uploads_;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(tl::Vec3)),
               mesh.vertices().data(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(tl::Vec3), nullptr);
  // Attributes 1 to 7 advance once per instance instead of once per vertex. Their pointers are
  // left to drawBatches, since they depend on where a batch starts in the instance buffer.
  for (GLuint a = 1; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The index buffer binding belongs to the vertex array, so it is made while g.vao is bound and
  // kept when that is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_DYNAMIC_DRAW);
  g.count = static_cast<GLsizei>(mesh.triangles().size());
  glBindVertexArray(0);
  return g;
}

void GlRenderer::ensureShadowMap() {
  if (shadowFbo_) return;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares a reference depth with the stored one and returns the result: it passes
  // where nothing nearer to the light was drawn. The filters are set in draw, as they depend on
  // the shadow mode.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has depth only, so there is no colour buffer to write or read.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// An orthographic view along the light that holds every drawn item, as far as it lies in the
// part of the world that shadows are drawn for.
glm::mat4 GlRenderer::lightMatrix(const FrameView& frame, const LightSetup& light,
                                  const std::vector<DrawItem>& items) const {
  const bool clip = frame.shadowMin.x <= frame.shadowMax.x;
  // Starting inside out lets the first corner set both ends. If no item counts, lo stays above hi
  // and the identity is returned below.
  tl::Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const DrawItem& item : items) {
    // Items out of view do not widen the box, which would spread the same texels over more ground.
    // They can still cast into it: draw tests them with reachesLight.
    if (!item.inView || !item.mesh || item.mesh->vertices().empty()) continue;
    tl::Bounds b = item.mesh->bounds();
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks the side on one axis: i = 5 (binary 101) is +x, -y, +z.
      tl::Vec3 corner = b.center + tl::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
      tl::Vec3 w(item.model * glm::vec4(corner, 1.0f));
      if (clip) w = glm::clamp(w, frame.shadowMin, frame.shadowMax);
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  if (lo.x > hi.x) return glm::mat4(1.0f);
  tl::Vec3 center = (lo + hi) * 0.5f;
  // Half the diagonal is enough for any light direction: a 6 by 8 by 0 box gives radius 5. The
  // floor of 0.5 keeps the projection from collapsing on a single point.
  float radius = std::max(glm::length(hi - lo) * 0.5f, 0.5f);
  tl::Vec3 dir = glm::normalize(light.direction);
  // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses Z.
  tl::Vec3 up = std::fabs(dir.y) > 0.99f ? tl::Vec3(0, 0, 1) : tl::Vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtRH(center - dir * (radius * 2.0f), center, up);
  // The eye stands two radii before the centre, so near and far leave 1.5 radii on either side.
  // With radius 5 the eye is 10 away and depths 2.5 to 17.5 are kept, with room for casters just
  // outside the box.
  return glm::orthoRH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
}

namespace {

// The winding that faces the viewer through `viewProjection`. Clip space is left-handed, so a
// projection that keeps handedness has a negative determinant; the camera's flips Z.
GLenum frontFaceOf(const glm::mat4& viewProjection) {
  return glm::determinant(glm::mat3(viewProjection)) > 0 ? GL_CW : GL_CCW;
}

// Whether two items of one mesh can be drawn in one call.
bool sameBend(const DrawItem& a, const DrawItem& b) {
  // Bend and culling are set once per draw call and cannot vary between its instances, so they
  // have to match; colour and surface travel with each instance. The mesh is not compared here:
  // callers check that themselves.
  if (a.curved != b.curved || a.cullBackFaces != b.cullBackFaces) return false;
  if (!a.curved) return true;
  return a.curve.center == b.curve.center && a.curve.direction == b.curve.direction &&
         a.curve.power == b.curve.power && a.curve.offset == b.curve.offset;
}

GlRenderer::Instance instanceOf(const DrawItem& item) {
  return {item.model, item.color, tl::Vec4(item.emission, 0.0f), tl::Vec2(item.glossiness, item.metallic),
          tl::Vec2(0.0f)};
}

// Whether an item's bounding sphere reaches into the light's box (curved items are bent
// anywhere, so they always do).
bool reachesLight(const DrawItem& item, const glm::mat4& lightVp) {
  if (item.curved) return true;
  const tl::Bounds b = item.mesh->bounds();
  // The lengths of the model's first three columns are its scale on each axis, so the radius grows
  // with the item.
  const glm::vec3 scale(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                        glm::length(glm::vec3(item.model[2])));
  const float radius = glm::length(b.extents * scale);
  const glm::vec4 c = lightVp * (item.model * glm::vec4(b.center, 1.0f));
  // The light's projection is orthographic: one world unit is the same in every clip axis.
  const float rx = radius * glm::length(glm::vec3(lightVp[0][0], lightVp[1][0], lightVp[2][0]));
  // GLM indexes columns first, so these three values are a row of the matrix; its length turns a
  // world radius into clip units.
  const float ry = radius * glm::length(glm::vec3(lightVp[0][1], lightVp[1][1], lightVp[2][1]));
  const float rz = radius * glm::length(glm::vec3(lightVp[0][2], lightVp[1][2], lightVp[2][2]));
  // The box runs from -1 to 1 on each axis, widened by the radius: with rx = 0.2 a centre at x =
  // 1.15 is kept and one at 1.3 dropped. Near a corner this may keep an item that misses the box,
  // which costs a draw but loses no shadow.
  return std::fabs(c.x) <= 1.0f + rx && std::fabs(c.y) <= 1.0f + ry && std::fabs(c.z) <= 1.0f + rz;
}

}  // namespace

void GlRenderer::batch(const std::vector<DrawItem>& items, const std::vector<size_t>& picked, bool keepOrder,
                       std::vector<Batch>& out) {
  // Only the batch list starts afresh. Instances are appended to instances_, which the batches of
  // all passes share. Each batch points into `items`, so that list has to stay unchanged until the
  // batches are drawn.
  out.clear();
  if (keepOrder) {
    for (size_t index : picked) {
      const DrawItem& item = items[index];
      // Only the batch just before is looked at: meshes A, A, B, A give three batches, of 2, 1 and
      // 1 instances.
      if (out.empty() || out.back().sample->mesh->contentId() != item.mesh->contentId() ||
          !sameBend(*out.back().sample, item))
        out.push_back({&item, static_cast<GLsizei>(instances_.size()), 0});
      instances_.push_back(instanceOf(item));
      ++out.back().count;
    }
    return;
  }
  // One batch per mesh and bend; batches follow the order of their first item, instances the
  // order of the items.
  for (auto& [content, list] : groups_) list.clear();
  std::vector<uint64_t>& contents = batchContents_;
  contents.clear();
  for (size_t index : picked) {
    auto& list = groups_[items[index].mesh->contentId()];
    // An empty list means the content is new to this call. Its id is noted here because the map's
    // own order is arbitrary and would lose the nearest-first order.
    if (list.empty()) contents.push_back(items[index].mesh->contentId());
    list.push_back(index);
  }
  for (uint64_t content : contents) {
    const std::vector<size_t>& list = groups_[content];
    // The search starts at this content's own batches. sameBend does not compare meshes, so
    // looking further back could mix two of them.
    const size_t begin = out.size();
    for (size_t index : list) {
      const DrawItem& item = items[index];
      Batch* into = nullptr;
      for (size_t b = begin; b < out.size() && !into; ++b)
        if (sameBend(*out[b].sample, item)) into = &out[b];
      if (!into) {
        out.push_back({&item, 0, 0});
        into = &out.back();
      }
      ++into->count;
    }
    // Lay the instances out batch by batch.
    GLsizei next = static_cast<GLsizei>(instances_.size());
    for (size_t b = begin; b < out.size(); ++b) {
      // The counts found above become start positions, then restart at 0 as fill cursors. Counts 2
      // and 3 with next at 10 give starts 10 and 12 and leave next at 15.
      out[b].first = next;
      next += out[b].count;
      out[b].count = 0;
    }
    instances_.resize(static_cast<size_t>(next));
    // The second walk finds the same batch for each item as the first did, so the counts climb
    // back to their totals and each slot is filled once.
    for (size_t index : list) {
      const DrawItem& item = items[index];
      for (size_t b = begin; b < out.size(); ++b)
        if (sameBend(*out[b].sample, item)) {
          instances_[static_cast<size_t>(out[b].first + out[b].count++)] = instanceOf(item);
          break;
        }
    }
  }
}

// Expects the matching program in use, the front face set and the instance buffer uploaded. Depth
// and blend state are left as the caller set them.
void GlRenderer::drawBatches(const std::vector<Batch>& batches, const BendUniforms& bend) {
  constexpr GLsizei stride = sizeof(Instance);
  // Mirrors the GL culling state, so that it is switched only where neighbouring batches differ.
  bool culling = false;
  glDisable(GL_CULL_FACE);
  for (const Batch& b : batches) {
    GpuMesh& g = upload(*b.sample->mesh);
    setBend(bend, *b.sample);
    if (b.sample->cullBackFaces != culling) {
      culling = b.sample->cullBackFaces;
      if (culling) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The draw call below always starts at instance 0, so the attribute pointers are moved to the
    // batch's first instance instead. GL reads this pointer as a byte offset into the bound
    // buffer.
    const char* base = reinterpret_cast<const char*>(static_cast<uintptr_t>(b.first) * sizeof(Instance));
    // A matrix attribute takes one slot per column, here 1 to 4.
    for (GLuint column = 0; column < 4; ++column)
      glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            base + offsetof(Instance, model) + column * sizeof(glm::vec4));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, color));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, emission));
    glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, surface));
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, b.count);
    ++drawCalls_;
  }
  glDisable(GL_CULL_FACE);
}

void GlRenderer::shadowPass(const glm::mat4& lightVp, const std::vector<Batch>& casters) {
  ensureShadowMap();
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_);
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightVp));
  // The light's matrix has a handedness of its own, so the winding is worked out anew for each
  // pass.
  glFrontFace(frontFaceOf(lightVp));
  drawBatches(casters, depthBend_);
  // Back to the window and its size, which the lit pass draws into.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
}

void GlRenderer::draw(const FrameView& view, const LightSetup& light, const std::vector<DrawItem>& items,
                      Shadows shadows, const std::vector<FlatVertex>& flat) {
  drawCalls_ = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // Cleared once per draw, before the up to three batch calls that append to it.
  instances_.clear();

  // Opaque items nearest first so hidden pixels are not shaded (each mesh's batch where its
  // nearest item comes); then the see-through ones, farthest first, one after the other.
  order_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!item.inView || !item.mesh || item.mesh->triangles().empty()) continue;
    tl::Vec3 centre(item.model * glm::vec4(item.mesh->bounds().center, 1.0f));
    float distance = glm::length(centre - view.cameraPosition);
    // One ascending sort serves both orders. See-through items at distances 3 and 8 get keys -3
    // and -8, so the farther comes first; opaque ones at 3 and 8 keep that order. Equal keys fall
    // back to the index, which keeps ties steady between frames.
    order_.push_back({item.color.w < 0.999f ? -distance : distance, i});
  }
  std::sort(order_.begin(), order_.end());
  picked_.clear();
  for (const auto& [key, index] : order_)
    if (items[index].color.w >= 0.999f) picked_.push_back(index);
  batch(items, picked_, false, opaque_);
  picked_.clear();
  for (const auto& [key, index] : order_)
    if (items[index].color.w < 0.999f) picked_.push_back(index);
  // Blending depends on what is already drawn, so see-through items may not be regrouped by mesh
  // across the order.
  batch(items, picked_, true, seeThrough_);

  glm::mat4 lightVp(1.0f);
  casters_.clear();
  if (shadows != Shadows::Off) {
    // Comes before the casters are picked, as reachesLight tests them against this box.
    lightVp = lightMatrix(view, light, items);
    picked_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
      const DrawItem& item = items[i];
      // inView is not asked here, since something off screen can throw a shadow into the picture.
      // An item with alpha 0.7 is blended and still casts; below 0.5 it does not.
      if (!item.castShadows || !item.mesh || item.mesh->triangles().empty() || item.color.w < 0.5f) continue;
      if (reachesLight(item, lightVp)) picked_.push_back(i);
    }
    batch(items, picked_, false, casters_);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Uploaded once all batches are laid out, because their `first` values count from the start of
  // this one array.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);

  if (shadows != Shadows::Off) {
    glDisable(GL_BLEND);
    shadowPass(lightVp, casters_);
  }
  // Uniform calls write to the program in use, so this has to follow shadowPass, which switches to
  // the depth program.
  glUseProgram(lit_);
  glm::mat4 vp = view.projection * view.view;
  const ProgramUniforms& u = litUniforms_;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightVp));
  // The direction needs a length above zero, here and in lightMatrix.
  glm::vec3 dir = glm::normalize(light.direction);
  glUniform3fv(u.lightDir, 1, glm::value_ptr(dir));
  glm::vec3 lc = light.color * light.intensity;
  glUniform3fv(u.lightColor, 1, glm::value_ptr(lc));
  glUniform3fv(u.ambient, 1, glm::value_ptr(light.ambient));
  glUniform3fv(u.cameraPos, 1, glm::value_ptr(view.cameraPosition));
  glUniform1i(u.shadows, static_cast<int>(shadows));
  glActiveTexture(GL_TEXTURE0);
  if (shadows != Shadows::Off) {
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // With depth comparison on, linear filtering usually blends the results of neighbouring
    // texels, which softens the shadow's edge. It is set on every draw because the mode may change
    // between calls.
    GLint filter = shadows == Shadows::Soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  glUniform1i(u.shadowMap, 0);
  glDepthMask(GL_TRUE);
  glFrontFace(frontFaceOf(vp));
  // Opaque pixels replace what is behind them: no blending, which saves reading it back.
  glDisable(GL_BLEND);
  drawBatches(opaque_, litBend_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested, so opaque items hide see-through ones behind them, but see-through ones
  // do not block each other.
  glDepthMask(GL_FALSE);
  drawBatches(seeThrough_, litBend_);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  // The see-through items wrote no depth, so the copy holds the opaque surfaces alone.
  if (view.keepDepthTexture) keepDepth();
  // Relies on the state left above: blending on, culling off and the opaque depth in place.
  if (!flat.empty()) flatPass(vp, flat);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::flatPass(const glm::mat4& vp, const std::vector<FlatVertex>& flat) {
  glUseProgram(flat_);
  glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, glm::value_ptr(vp));
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(FlatVertex)), flat.data(),
               GL_STREAM_DRAW);
  // Overlapping particles and ribbons should not cut holes in each other, so they only test depth.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flat.size()));
  glDepthMask(GL_TRUE);
}

// Copies the scene's depth into a texture that later passes can read.
void GlRenderer::keepDepth() {
  // Storage is made again only when the frame size changes; otherwise the texture is overwritten
  // in place.
  if (!depthTexture_ || depthW_ != width_ || depthH_ != height_) {
    if (!depthTexture_) glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    depthW_ = width_;
    depthH_ = height_;
  }
  glBindTexture(GL_TEXTURE_2D, depthTexture_);
  // Reads from the bound framebuffer, which at this point is the window's.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::collectGarbage() {
  // batch only empties the lists, so ids of meshes long gone would pile up as keys. The lists in
  // use again are rebuilt by the next draw.
  groups_.clear();
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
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
