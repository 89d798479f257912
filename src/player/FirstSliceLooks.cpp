/*
 * Builds the visible parts of the scene from primitives, flat materials and UI rectangles. The
 * shape helper bakes size and offset into the mesh vertices, so objects keep their own scale and
 * children attached to them are not stretched. Builders that return an object hand back the one
 * the caller must extend: the bar's fill for the health display, or the touch area for its
 * joystick.
 */
#include "player/FirstSliceLooks.h"

#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Rect.h"
#include "player/PlayerBaseMatController.h"
#include "player/TakenDamageEffect.h"

namespace player::looks {

namespace {

tl::MaterialPtr flat(const std::string& name, tl::Color c) {
  auto m = std::make_shared<tl::Material>(name);
  m->setColor(c);
  m->setFloat("_Glossiness", 0.1f);
  // A quarter of the colour is emitted, so unlit sides do not go black: a channel of 0.8 glows at
  // 0.2.
  m->setColor("_EmissionColor", tl::Color(c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 1));
  return m;
}

// A primitive of `size` whose centre sits at `offset` from the object's origin.
tl::MeshRenderer& shape(tl::GameObject& o, tl::PrimitiveShape kind, tl::Vec3 size, tl::Vec3 offset,
                        tl::MaterialPtr material) {
  auto& filter = o.addComponent<tl::MeshFilter>();
  filter.shape = kind;
  std::vector<tl::Vec3> vertices = tl::Mesh::primitive(kind)->vertices();
  // The capsule primitive is 2 units tall and the others count as 1, so dividing by this makes
  // size the final extent. A capsule of height 2 keeps its height.
  const tl::Vec3 unit = kind == tl::PrimitiveShape::Capsule ? tl::Vec3(1, 2, 1) : tl::Vec3(1);
  for (auto& v : vertices) v = v * (size / unit) + offset;
  filter.mesh().setVertices(std::move(vertices));
  // Uneven scaling tilts the surfaces, so the primitive's original normals would light them
  // wrongly.
  filter.mesh().recalculateNormals();
  auto& renderer = o.addComponent<tl::MeshRenderer>();
  renderer.setSharedMaterial(0, std::move(material));
  return renderer;
}

tl::Rect& rect(tl::GameObject& o, tl::Vec2 size, tl::Vec2 anchor, tl::Vec2 position) {
  auto& r = o.addComponent<tl::Rect>();
  // Equal anchors tie the rectangle to one point of its parent, so size is its full size and it
  // does not stretch with the parent.
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.size = size;
  return r;
}

}  // namespace

void characterFigure(tl::GameObject& fighter, tl::Color colour, bool enemy) {
  tl::Scene& s = fighter.scene();
  auto skin = flat(enemy ? "Enemy skin" : "Leader skin", colour);
  auto& body = s.createObject("Body", &fighter);
  body.setLocalPosition({0, 1, 0});
  // The torso spans heights 0.75 to 1.55: the body's origin at 1 plus 0.15, with 0.4 either way.
  // The legs start where it ends.
  shape(body, tl::PrimitiveShape::Box, {0.6f, 0.8f, 0.35f}, {0, 0.15f, 0}, skin);
  if (enemy)
    body.addComponent<TakenDamageEffectEnemy>();
  else
    body.addComponent<TakenDamageEffect>();
  auto& head = s.createObject("Head", &body);
  head.setLocalPosition({0, 0.8f, 0});
  shape(head, tl::PrimitiveShape::Sphere, tl::Vec3(0.4f), {0, 0, 0}, flat("Face", {0.95f, 0.8f, 0.65f, 1}));
  for (float side : {-1.0f, 1.0f}) {
    auto& arm = s.createObject(side < 0 ? "ArmL" : "ArmR", &body);
    // Limb origins sit at shoulder and hip while the boxes hang below them, so rotating a limb
    // swings it from its joint. A leg reaches from its hip at 0.75 down to about 0.
    arm.setLocalPosition({0.4f * side, 0.5f, 0});
    shape(arm, tl::PrimitiveShape::Box, {0.18f, 0.7f, 0.18f}, {0, -0.3f, 0}, skin);
    auto& leg = s.createObject(side < 0 ? "LegL" : "LegR", &fighter);
    leg.setLocalPosition({0.15f * side, 0.75f, 0});
    shape(leg, tl::PrimitiveShape::Box, {0.22f, 0.75f, 0.22f}, {0, -0.37f, 0}, flat("Trousers", {0.2f, 0.2f, 0.25f, 1}));
  }
}

void ground(tl::Scene& scene, float size) {
  auto& g = scene.createObject("Ground");
  // The plane primitive is 10 units wide, so a size of 120 needs a factor of 12.
  shape(g, tl::PrimitiveShape::Plane, {size / 10, 1, size / 10}, {0, 0, 0}, flat("Ground", kGroundGrey)).castShadows = false;
}

void sun(tl::Scene& scene) {
  auto& o = scene.createObject("Sun");
  o.setEuler({50, 30, 0});
  o.addComponent<tl::Light>().shadows = tl::ShadowMode::None;
}

void camera(tl::GameObject& camera) {
  camera.setTag("MainCamera");
  auto& cam = camera.addComponent<tl::Camera>();
  cam.fieldOfView = 45;
  cam.background = {0.35f, 0.55f, 0.8f, 1};
}

tl::GameObject& house(tl::GameObject& models, const std::string& contentDir) {
  auto& house = models.scene().createObject("House", &models);
  // Lifting the box by half its height of 3 stands it on the ground. The null material is only a
  // placeholder until the three real ones are set below.
  auto& renderer = shape(house, tl::PrimitiveShape::Box, {5, 3, 4}, {0, 1.5f, 0}, nullptr);
  renderer.setSharedMaterials({tl::materials::load(contentDir + "/materials/house_wall.json"),
                               tl::materials::load(contentDir + "/materials/glass.json"),
                               flat("Roof", {0.5f, 0.5f, 0.5f, 1})});
  return house;
}

void baseMaterials(tl::Component& controller, const std::string& contentDir) {
  // The cast is unchecked, so the caller must pass a PlayerBaseMatController; another component
  // type would be undefined behaviour. buildFirstSlice passes the one it has just added.
  auto& c = static_cast<PlayerBaseMatController&>(controller);
  c.playerMat = flat("Player base", {0.2f, 0.45f, 0.95f, 1});
  c.unBoughtMat = flat("Unbought base", {0.55f, 0.55f, 0.55f, 1});
  c.buildingWallMat = tl::materials::load(contentDir + "/materials/house_wall.json");
}

tl::GameObject& healthBar(tl::GameObject& leader) {
  tl::Scene& s = leader.scene();
  auto& bar = s.createObject("HPBar", &leader);
  // The figure's head ends at height 2, so the bar floats 0.6 above it.
  bar.setLocalPosition({0, 2.6f, 0});
  auto& canvas = bar.addComponent<tl::Canvas>();
  // In world space the sizes below are scene units, making the bar 1.4 wide rather than 1.4
  // pixels.
  canvas.renderMode = tl::CanvasMode::WorldSpace;
  rect(bar, {1.4f, 0.18f}, {0.5f, 0.5f}, {0, 0});
  auto& back = s.createObject("Back", &bar);
  rect(back, {1.4f, 0.18f}, {0.5f, 0.5f}, {0, 0});
  back.addComponent<tl::Image>().color = {0.1f, 0.1f, 0.1f, 0.8f};
  auto& fill = s.createObject("Fill", &bar);
  rect(fill, {1.4f, 0.18f}, {0.5f, 0.5f}, {0, 0});
  auto& image = fill.addComponent<tl::Image>();
  image.color = {0.1f, 0.85f, 0.2f, 1};
  image.raycastTarget = false;
  return fill;
}

tl::GameObject& hudJoystick(tl::Scene& scene) {
  auto& hud = scene.createObject("HUD");
  hud.addComponent<tl::Canvas>();
  rect(hud, {1080, 1920}, {0.5f, 0.5f}, {0, 0});
  auto& area = scene.createObject("Joystick", &hud);
  // Anchored to the bottom edge and raised by half its height, the touch area covers the lower
  // 1100 of the 1920 units and the full width.
  rect(area, {1080, 1100}, {0.5f, 0}, {0, 550});
  auto& stick = area.addComponent<tl::Joystick>();
  stick.deadZone = 0.1f;
  auto& back = scene.createObject("Background", &area);
  // The handle is a child of this background, so it moves along when the background is moved.
  rect(back, {300, 300}, {0.5f, 0.5f}, {0, 0});
  auto& backImage = back.addComponent<tl::Image>();
  backImage.color = {1, 1, 1, 0.35f};
  stick.background = &backImage;
  auto& handle = scene.createObject("Handle", &back);
  rect(handle, {120, 120}, {0.5f, 0.5f}, {0, 0});
  auto& handleImage = handle.addComponent<tl::Image>();
  handleImage.color = {1, 1, 1, 0.8f};
  stick.handle = &handleImage;
  // Comes after both images are assigned, because hiding them needs those references.
  stick.setImagesVisible(false);
  return area;
}

}  // namespace player::looks
