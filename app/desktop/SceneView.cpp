#include "SceneView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/render/Effects.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace desktop {

namespace {

tl::Vec4 toVec(const tl::Color& c) { return {c.r, c.g, c.b, c.a}; }

float drawnFloat(const tl::MeshRenderer& r, const tl::Material& m, const std::string& name, float fallback) {
  tl::MaterialPropertyBlock block;
  r.getPropertyBlock(block, 0);
  if (block.hasFloat(name)) return block.getFloat(name);
  r.getPropertyBlock(block, -1);
  if (block.hasFloat(name)) return block.getFloat(name);
  return m.hasFloat(name) ? m.getFloat(name) : fallback;
}

bool isCurvedShader(const std::string& shader) { return shader.find("Curved") != std::string::npos; }

void addItem(tl::MeshRenderer& r, const tl::FrustumPlanes& view, std::vector<DrawItem>& out) {
  tl::MeshFilter* filter = r.getComponent<tl::MeshFilter>();
  if (!filter) return;
  const tl::Mesh* mesh = filter->drawnMesh();
  if (!mesh || mesh->triangles().empty()) return;
  DrawItem item;
  const tl::GameObject& o = r.gameObject();
  item.model = modelMatrix(o.position(), o.rotation(), o.lossyScale());
  item.mesh = mesh;
  item.castShadows = r.castShadows;
  // Bent geometry can be anywhere on screen; it is never culled.
  item.inView = tl::testPlanesAabb(view, r.bounds());
  item.color = r.drawnVector(0, tl::Material::kMainColor);
  tl::MaterialPtr m = r.sharedMaterial();
  if (!m) {
    item.color = {1, 0, 1, 1};  // a renderer without a material shows up, loudly
  } else {
    item.metallic = drawnFloat(r, *m, "_Metallic", 0.0f);
    item.glossiness = drawnFloat(r, *m, "_Glossiness", 0.5f);
    if (m->isKeywordEnabled("_EMISSION")) item.emission = tl::Vec3(r.drawnVector(0, "_EmissionColor"));
    if (isCurvedShader(m->shader)) {
      item.curved = true;
      item.curve.center = tl::Vec3(r.drawnVector(0, "_Center"));
      item.curve.direction = tl::Vec3(r.drawnVector(0, "_Direction"));
      item.curve.power = drawnFloat(r, *m, "_Power", 0.0f);
      item.curve.offset = drawnFloat(r, *m, "_Offset", 0.0f);
    }
  }
  if (item.curved) item.inView = true;
  if (item.inView || item.castShadows) out.push_back(item);
}

// A stable hash for the particles of one play of one effect.
uint32_t mixBits(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
float unit(uint32_t& state) {
  state = mixBits(state + 0x9e3779b9U);
  return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff);
}

void quad(const tl::Vec3& c, const tl::Vec3& right, const tl::Vec3& up, const tl::Vec4& color,
          std::vector<FlatVertex>& out) {
  tl::Vec3 a = c - right - up, b = c + right - up, d = c + right + up, e = c - right + up;
  for (const tl::Vec3& p : {a, b, d, a, d, e}) out.push_back({p, color});
}

// Shadows are drawn for what the camera sees out to this many world units.
constexpr float kShadowDistance = 60.0f;

// The box around the camera's view out to the shadow distance.
void shadowVolume(const tl::Camera& camera, tl::Vec3& lo, tl::Vec3& hi) {
  const tl::GameObject& o = camera.gameObject();
  const float farDistance = std::min(camera.farClip, kShadowDistance);
  const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanH = tanV * camera.aspect();
  lo = tl::Vec3(std::numeric_limits<float>::max());
  hi = -lo;
  for (float d : {camera.nearClip, farDistance})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        tl::Vec3 corner = o.transformDirection(tl::Vec3(sx * tanH * d, sy * tanV * d, d)) + o.position();
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
      }
}

}  // namespace

Shadows effectiveShadows(tl::ShadowMode light, tl::ShadowQuality quality) {
  if (light == tl::ShadowMode::None || quality == tl::ShadowQuality::Disable) return Shadows::Off;
  if (light == tl::ShadowMode::Hard || quality == tl::ShadowQuality::HardOnly) return Shadows::Hard;
  return Shadows::Soft;
}

// Particles are a pure function of the effect's play time: particle i leaves at i / rate with a
// direction and speed of its own, lives for its lifetime and fades out. So they need no state
// and look the same on every run.
void collectParticles(const tl::Scene& scene, const tl::Vec3& cameraPosition, std::vector<FlatVertex>& out) {
  for (tl::ParticleEffect* fx : scene.findObjectsOfType<tl::ParticleEffect>()) {
    if (!fx->isPlaying() || fx->emissionRate <= 0) continue;
    const float t = fx->elapsed();
    const float lifetime = std::clamp(fx->duration, 0.3f, 1.5f);
    const float rate = std::min(fx->emissionRate, 2000.0f);
    float emitUntil = fx->loop ? t : std::min(t, fx->duration);
    int first = std::max(0, static_cast<int>(std::floor((t - lifetime) * rate)));
    int last = static_cast<int>(std::floor(emitUntil * rate));
    if (last - first > 4000) first = last - 4000;
    tl::Vec3 origin = fx->gameObject().position();
    tl::Vec3 toCamera = cameraPosition - origin;
    tl::Vec3 forward = glm::length(toCamera) > 1e-4f ? glm::normalize(toCamera) : tl::Vec3(0, 0, -1);
    tl::Vec3 right = glm::cross(std::fabs(forward.y) > 0.99f ? tl::Vec3(0, 0, 1) : tl::Vec3(0, 1, 0), forward);
    right = glm::normalize(right);
    tl::Vec3 up = glm::normalize(glm::cross(forward, right));
    uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(fx->gameObject().name())) ^
                    static_cast<uint32_t>(fx->playCount() * 7919);
    for (int i = first; i <= last; ++i) {
      float born = static_cast<float>(i) / rate;
      float age = t - born;
      if (age < 0 || age >= lifetime) continue;
      uint32_t s = mixBits(seed ^ static_cast<uint32_t>(i));
      float yaw = unit(s) * 6.2831853f, lift = 0.2f + 0.8f * unit(s), speed = 1.5f + 2.0f * unit(s);
      tl::Vec3 dir(std::cos(yaw) * (1 - lift * 0.5f), lift, std::sin(yaw) * (1 - lift * 0.5f));
      tl::Vec3 p = origin + dir * speed * age + tl::Vec3(0, -2.0f, 0) * age * age;
      float life = age / lifetime;
      float size = fx->startSize * 0.5f * (1.0f - 0.5f * life);
      tl::Vec4 color = toVec(fx->startColor);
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
      tl::Vec3 side = glm::cross(along, cameraPosition - (a + b) * 0.5f);
      if (glm::length(side) < 1e-6f) side = glm::cross(along, tl::Vec3(0, 1, 0));
      if (glm::length(side) < 1e-6f) continue;
      side = glm::normalize(side) * half;
      for (const tl::Vec3& p : {a - side, b - side, b + side, a - side, b + side, a + side}) out.push_back({p, color});
    }
  }
}

void collectScene(tl::Engine& engine, SceneFrame& out) {
  out.items.clear();
  out.flat.clear();
  out.hasCamera = false;
  out.shadows = Shadows::Off;
  if (!engine.hasScene()) return;
  const tl::Scene& scene = engine.scene();
  tl::Camera* camera = tl::Camera::main(scene);
  if (!camera) return;
  out.hasCamera = true;
  out.view.view = camera->viewMatrix();
  out.view.projection = camera->projectionMatrix();
  out.view.cameraPosition = camera->gameObject().position();
  out.view.keepDepthTexture = camera->depthTexture;
  shadowVolume(*camera, out.view.shadowMin, out.view.shadowMax);
  out.background = toVec(camera->background);
  out.light = LightSetup{};
  out.light.intensity = 0;  // no light: ambient only
  for (tl::Light* light : scene.findObjectsOfType<tl::Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    out.light.direction = light->direction();
    out.light.color = tl::Vec3(light->color.r, light->color.g, light->color.b);
    out.light.intensity = light->intensity;
    out.shadows = effectiveShadows(light->shadows, tl::Quality::of(engine).shadowQuality);
    break;
  }
  const tl::FrustumPlanes planes = camera->frustumPlanes();
  for (tl::MeshRenderer* r : scene.findObjectsOfType<tl::MeshRenderer>())
    if (r->isActiveAndEnabled()) addItem(*r, planes, out.items);
  collectParticles(scene, out.view.cameraPosition, out.flat);
  collectLines(scene, out.view.cameraPosition, out.flat);
}

void SceneView::render(GlRenderer& renderer, int w, int h) {
  tl::Input::of(engine_).setScreenSize({static_cast<float>(w), static_cast<float>(h)});
  collectScene(engine_, frame_);
  renderer.beginFrame(w, h, frame_.background);
  if (frame_.hasCamera) renderer.draw(frame_.view, frame_.light, frame_.items, frame_.shadows, frame_.flat);
}

}  // namespace desktop
