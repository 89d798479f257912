/*
 * Turns the engine's scene into plain draw data each frame and hands it to the renderer.
 * collectScene refills one SceneFrame: the camera comes first, because the view planes and the
 * shadow box derive from it and nothing is gathered without one, then a single light, the meshes
 * through addItem, and last the particles and lines. Draw items point at the scene's meshes
 * instead of copying them, so a frame is good only while those meshes live; render draws right
 * after collecting.
 */
#include "SceneView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "EffectGeometry.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace desktop {

namespace {

tl::Vec4 toVec(const tl::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The property block at index 0 wins over the one at index -1, then comes the material's own
// value, then the fallback.
float drawnFloat(const tl::MeshRenderer& r, const tl::Material& m, const std::string& name, float fallback) {
  tl::MaterialPropertyBlock block;
  r.getPropertyBlock(block, 0);
  if (block.hasFloat(name)) return block.getFloat(name);
  r.getPropertyBlock(block, -1);
  if (block.hasFloat(name)) return block.getFloat(name);
  return m.hasFloat(name) ? m.getFloat(name) : fallback;
}

// Goes by the shader's name alone, case included; a bending shader without "Curved" in its name
// would be drawn straight.
bool isCurvedShader(const std::string& shader) { return shader.find("Curved") != std::string::npos; }

// The box the bend can move a renderer's box to: the bend only moves vertices up or down, by an
// amount that grows with their distance from the centre (along the direction, or across the
// ground), so the box stretches down (or up) by the least and the most any of its points moves.
tl::Bounds bentBounds(const tl::Bounds& box, const CurveParams& curve) {
  // Must follow bend() in TL_BEND_GLSL, with the same direction threshold, offset and 0.01 factor,
  // or bent meshes get culled while still in sight.
  const tl::Vec3 lo = box.min() - curve.center, hi = box.max() - curve.center;
  float nearest = 0, farthest = 0;
  if (glm::length(curve.direction) > 1e-5f) {
    const tl::Vec3 d = glm::normalize(curve.direction);
    // Projects the box on the direction: its centre, plus or minus the half size weighted by the
    // direction's absolute components, gives the range over all eight corners.
    const float mid = glm::dot((lo + hi) * 0.5f, d), reach = glm::dot(glm::abs(hi - lo) * 0.5f, glm::abs(d));
    nearest = mid - reach;
    farthest = mid + reach;
  } else {
    // The gap to the box on each axis: x from 3 to 7 gives 3, -7 to -3 also gives 3, and a box
    // spanning the centre gives 0.
    const float nx = std::max({lo.x, -hi.x, 0.0f}), nz = std::max({lo.z, -hi.z, 0.0f});
    nearest = std::hypot(nx, nz);
    farthest = std::hypot(std::max(std::abs(lo.x), std::abs(hi.x)), std::max(std::abs(lo.z), std::abs(hi.z)));
  }
  auto drop = [&](float along) {
    const float d = std::max(along - curve.offset, 0.0f);
    return curve.power * d * d * 0.01f;
  };
  // The drop changes in one direction only as distance grows, so the two ends bound it. With power
  // 2, offset 10 and distances 5 to 30, a is 0 and b is 8: the bottom sinks by 8 and the top
  // stays. A negative power lifts instead, hence the max and min.
  const float a = drop(nearest), b = drop(farthest);
  tl::Vec3 bentLo = box.min(), bentHi = box.max();
  bentLo.y -= std::max(a, b);
  bentHi.y -= std::min(a, b);
  return tl::Bounds::fromMinMax(bentLo, bentHi);
}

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
  // A closed mesh hides its back faces, so they can be skipped. A mirroring scale makes the
  // determinant negative and flips the winding, and culling would then remove the front faces.
  item.cullBackFaces = mesh->closed() && glm::determinant(glm::mat3(item.model)) > 0;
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
      // Bent geometry is seen where the bend takes it.
      item.inView = tl::testPlanesAabb(view, bentBounds(r.bounds(), item.curve));
    }
  }
  // A mesh out of view is kept if it casts shadows, since its shadow may still fall into view.
  if (item.inView || item.castShadows) out.push_back(item);
}

// Shadows are drawn for what the camera sees out to this many world units.
constexpr float kShadowDistance = 60.0f;

// The box around the camera's view out to the shadow distance.
void shadowVolume(const tl::Camera& camera, tl::Vec3& lo, tl::Vec3& hi) {
  const tl::GameObject& o = camera.gameObject();
  const float farDistance = std::min(camera.farClip, kShadowDistance);
  const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f), tanH = tanV * camera.aspect();
  // Starts inside out, so the first corner replaces both ends.
  lo = tl::Vec3(std::numeric_limits<float>::max());
  hi = -lo;
  for (float d : {camera.nearClip, farDistance})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        // At distance d the view reaches tanV * d up and tanH * d sideways: with a 90 degree field
        // of view, aspect 2 and d = 60, that is 60 and 120. The corner is turned into world space
        // before the camera position is added.
        tl::Vec3 corner = o.transformDirection(tl::Vec3(sx * tanH * d, sy * tanV * d, d)) + o.position();
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
      }
}

}  // namespace

// The light and the quality setting can each lower the result but never raise it: a soft light
// under HardOnly gives Hard.
Shadows effectiveShadows(tl::ShadowMode light, tl::ShadowQuality quality) {
  if (light == tl::ShadowMode::None || quality == tl::ShadowQuality::Disable) return Shadows::Off;
  if (light == tl::ShadowMode::Hard || quality == tl::ShadowQuality::HardOnly) return Shadows::Hard;
  return Shadows::Soft;
}

void collectScene(tl::Engine& engine, SceneFrame& out) {
  // Reset before the early returns, so a missing scene or camera leaves no old items behind. The
  // view and background do keep their last values, so check hasCamera before using the view.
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
  // The first active light found is the only one used; the break ignores the rest.
  for (tl::Light* light : scene.findObjectsOfType<tl::Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    out.light.direction = light->direction();
    out.light.color = tl::Vec3(light->color.r, light->color.g, light->color.b);
    out.light.intensity = light->intensity;
    out.shadows = effectiveShadows(light->shadows, tl::Quality::of(engine).effectiveShadowQuality());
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
  // Runs without a camera too, so the window is still cleared, in the last background colour
  // collected.
  renderer.beginFrame(w, h, frame_.background);
  if (frame_.hasCamera) renderer.draw(frame_.view, frame_.light, frame_.items, frame_.shadows, frame_.flat);
}

}  // namespace desktop
