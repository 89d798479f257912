// Level data names for cameras, lights, meshes, renderers and effects, and material and mesh
// files as assets.
#include <map>

#include "platform/data/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/render/ModelInstance.h"

namespace tl {

namespace {

bool under(const std::string& rel, const std::string& folder) {
  // rfind with position 0 matches only at the start of the path. The length test keeps size() - 5
  // from wrapping round on short paths.
  return rel.rfind(folder, 0) == 0 && rel.size() > 5 && rel.compare(rel.size() - 5, 5, ".json") == 0;
}

// Meshes do not know the file they came from: the path each loaded mesh was named by.
std::map<const Mesh*, std::pair<std::weak_ptr<Mesh>, std::string>>& meshPaths() {
  // Holds weak pointers, so being listed here does not keep a mesh alive.
  static std::map<const Mesh*, std::pair<std::weak_ptr<Mesh>, std::string>> paths;
  return paths;
}

// Finds the path to write for a filter's mesh, or "" if it has none or its mesh was not loaded
// through level data. The table is keyed by address, and a new mesh may get the address of one
// already freed; the old entry's weak pointer then locks to null, does not match, and its stale
// path is not used.
std::string meshPath(const MeshFilter& f) {
  if (!f.sharedMesh) return "";
  auto it = meshPaths().find(f.sharedMesh.get());
  return it != meshPaths().end() && it->second.first.lock() == f.sharedMesh ? it->second.second : "";
}

// An empty slot gives "", so that the list keeps one entry a slot and later materials stay in
// their places.
std::vector<std::string> materialPaths(const MeshRenderer& r) {
  std::vector<std::string> out;
  for (auto& m : r.sharedMaterials()) out.push_back(m ? m->assetPath : "");
  return out;
}

}  // namespace

// Tells the registry how level data names these types, their fields and their assets. Each asset
// kind pairs a test on the relative path with a loader whose result is dropped: it runs for the
// exception it throws on a bad file.
void registerRenderTypes() {
  reg::assetKind({"material", [](const std::string& rel) { return under(rel, "materials/"); },
                  [](const std::string& file) { materials::load(file); }});
  reg::assetKind({"mesh", [](const std::string& rel) { return under(rel, "meshes/"); },
                  [](const std::string& file) { meshes::load(file); }});
  // Does not use under(), which accepts only .json files.
  reg::assetKind({"model", [](const std::string& rel) { return rel.rfind("models/", 0) == 0 && isModelFile(rel); },
                  [](const std::string& file) { loadModel(file); }});

  reg::enumeration<LightType>("LightType", {{"Directional", LightType::Directional}});
  reg::enumeration<ShadowMode>("ShadowMode", {{"None", ShadowMode::None}, {"Hard", ShadowMode::Hard}, {"Soft", ShadowMode::Soft}});
  reg::enumeration<PrimitiveShape>("PrimitiveShape", {{"None", PrimitiveShape::None},
                                                      {"Box", PrimitiveShape::Box},
                                                      {"Sphere", PrimitiveShape::Sphere},
                                                      {"Capsule", PrimitiveShape::Capsule},
                                                      {"Cylinder", PrimitiveShape::Cylinder},
                                                      {"Plane", PrimitiveShape::Plane}});

  // The quoted names are the ones level data uses. Renaming one breaks level files that hold it,
  // while renaming the C++ member behind it does not.
  reg::type<Camera>("Camera", "draws the scene from its object, looking along +Z")
      .field("fieldOfView", &Camera::fieldOfView, "vertical field of view, degrees")
      .field("nearClip", &Camera::nearClip, "nearest distance drawn")
      .field("farClip", &Camera::farClip, "farthest distance drawn")
      .field("depthTexture", &Camera::depthTexture, "keeps the scene's depth for shaders that read it")
      .field("background", &Camera::background, "clear colour");

  reg::type<Light>("Light", "light travelling along its object's forward")
      .field("type", &Light::type, "Directional")
      .field("color", &Light::color, "light colour")
      .field("intensity", &Light::intensity, "brightness multiplier")
      .field("shadows", &Light::shadows, "None, Hard or Soft");

  reg::type<MeshFilter>("MeshFilter", "the object's mesh: a primitive shape or an authored mesh")
      .field("shape", &MeshFilter::shape, "primitive used without an authored mesh")
      .asset(
          "sharedMesh", "mesh", meshPath,
          [](MeshFilter& f, const std::string& path, const std::string& file) {
            // An empty file clears the mesh, and the filter falls back to its primitive shape.
            f.sharedMesh = file.empty() ? nullptr : meshes::load(file);
            // Noted here so that meshPath can give the path back later. meshes::load returns the
            // same mesh for the same file, so if two paths lead to one file, the path loaded last
            // is the one reported.
            if (f.sharedMesh) meshPaths()[f.sharedMesh.get()] = {f.sharedMesh, path};
          },
          [](const MeshFilter& from, MeshFilter& to) { to.sharedMesh = from.sharedMesh; },
          "authored mesh file under meshes/; empty for the primitive");

  reg::type<ModelInstance>("ModelInstance", "shows a glTF model's parts as child objects")
      .field("castShadows", &ModelInstance::castShadows, "the parts cast shadows")
      .asset(
          "model", "model", [](const ModelInstance& m) { return m.modelFile; },
          [](ModelInstance& m, const std::string& path, const std::string& file) {
            // The path is kept beside the model because Model::source holds the file name it was
            // loaded from, not the path level data used.
            m.modelFile = path;
            // Each instance set this way parses the file for itself and gets its own Model.
            m.model = file.empty() ? nullptr : loadModel(file);
          },
          [](const ModelInstance& from, ModelInstance& to) {
            // A copy shares the Model already loaded instead of reading the file again. The path
            // goes with it so that the two still agree.
            to.modelFile = from.modelFile;
            to.model = from.model;
          },
          "a .gltf or .glb file under models/");

  reg::type<MeshRenderer>("MeshRenderer", "draws the object's mesh with one material a slot")
      .field("castShadows", &MeshRenderer::castShadows, "casts shadows")
      .asset(
          "sharedMaterials", "material", materialPaths,
          [](MeshRenderer& r, const std::vector<std::string>& paths, const std::vector<std::string>& files) {
            std::vector<MaterialPtr> slots;
            // paths and files run in parallel, one entry a slot. An empty entry becomes an empty
            // slot and is not skipped: a material, "" and another material fill slots 0 and 2 and
            // leave slot 1 null.
            for (size_t i = 0; i < files.size(); ++i) {
              MaterialPtr m = files[i].empty() ? nullptr : materials::load(files[i]);
              // materialPaths reads this back when it lists the slots.
              if (m) m->assetPath = paths[i];
              slots.push_back(std::move(m));
            }
            // The slots are replaced in one go after every file has loaded, so if a load throws,
            // the renderer keeps the materials it had.
            r.setSharedMaterials(std::move(slots));
          },
          [](const MeshRenderer& from, MeshRenderer& to) { to.setSharedMaterials(from.sharedMaterials()); },
          "material files under materials/, one a slot");

  reg::type<ParticleEffect>("ParticleEffect", "particles for a while of game time, or until stopped")
      .field("duration", &ParticleEffect::duration, "seconds one play lasts")
      .field("loop", &ParticleEffect::loop, "plays until stopped")
      .field("emissionRate", &ParticleEffect::emissionRate, "particles a second")
      .field("playOnAwake", &ParticleEffect::playOnAwake, "plays as soon as it is enabled")
      .field("startColor", &ParticleEffect::startColor, "colour of a new particle")
      .field("startSize", &ParticleEffect::startSize, "size of a new particle")
      .op("Play", &ParticleEffect::play)
      .op("Stop", &ParticleEffect::stop);

  reg::type<LineStrip>("LineStrip", "polyline through its points")
      .field("points", &LineStrip::points, "the points in order")
      .field("worldSpace", &LineStrip::worldSpace, "points in world space; else in the object's frame")
      .field("width", &LineStrip::width, "line width")
      .field("color", &LineStrip::color, "line colour");
}

}  // namespace tl
