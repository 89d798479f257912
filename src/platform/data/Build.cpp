// Making live objects from checked documents, and writing live scenes back out.
#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/data/DocReader.h"

namespace tl::data {

namespace {

// A component whose fields are read only after the whole tree exists, because a field may refer to
// an object built later. It owns nothing: the fields pointer leads into the document, which must
// outlive the fill step.
struct PendingFields {
  Component* component;
  const TypeInfo* info;
  const Json* fields;
};

// An instance's overrides, applied once the enclosing scene or template is built so that their
// references can name its objects as well as the instance's own parts.
struct DeferredOverrides {
  GameObject* root;
  const std::vector<OverrideDoc>* overrides;
  std::map<std::string, GameObject*> ids;  // the instance's own
};

// Declared ahead because it and buildObject call each other when templates contain instances of
// other templates.
GameObject& buildTemplate(const TemplateAsset& asset, Scene& scene, GameObject* parent,
                          const std::vector<OverrideDoc>* overrides, std::vector<DeferredOverrides>* deferred);

void applyTransform(const ObjectDoc& d, GameObject& o) {
  o.setLocalPosition(d.position);
  o.setLocalEuler(d.euler);
  o.setLocalScale(d.scale);
}

// Creates one object and, unless it is an instance, its components and children, parent first.
// Only the structure is made here: field values go to pending, instance overrides go to deferred,
// and ids are recorded in ctx, so every id of the scope is known before any reference is read.
GameObject& buildObject(const ObjectDoc& d, Scene& scene, GameObject* parent, LoadContext& ctx,
                        std::vector<PendingFields>& pending, std::vector<DeferredOverrides>& deferred) {
  GameObject* o = nullptr;
  if (d.instanceOf) {
    // Passing both overrides and deferred makes buildTemplate append exactly one entry, so
    // deferred.back() below belongs to this instance. With instance id "house" and an inner id
    // "door/hinge", the enclosing scope gains "house/door/hinge".
    o = &buildTemplate(*d.instanceOf, scene, parent, &d.overrides, &deferred);
    // An instance with an id lends its own parts' ids to the file around it as "id/partId".
    if (!d.id.empty())
      for (auto& [inner, object] : deferred.back().ids) ctx.ids[d.id + "/" + inner] = object;
    // Name and transform replace the template's own only when the instance gives them.
    if (!d.name.empty()) o->setName(d.name);
    if (d.hasTransform) applyTransform(d, *o);
  } else {
    o = &scene.createObject(d.name, parent);
    o->setTag(d.tag);
    // An unknown layer name gives index -1, which becomes layer 0.
    o->setLayer(std::max(0, ctx.layers->index(d.layer)));
    applyTransform(d, *o);
    for (auto& c : d.components) {
      // The lookup result is used directly, so the component types in the document must be
      // registered beforehand.
      const TypeInfo* info = registry().find(c.type);
      Component& added = o->addComponent(info->makeComponent());
      added.setEnabled(c.enabled);
      pending.push_back({&added, info, &c.fields});
    }
    for (auto& child : d.children) buildObject(child, scene, o, ctx, pending, deferred);
  }
  if (!d.id.empty()) ctx.ids[d.id] = o;
  // This only switches objects off: an instance whose template root is inactive is not woken by
  // d.active being true.
  if (!d.active) o->setActive(false);
  return *o;
}

// Reads only the members present in the document; other fields keep what makeComponent gave them.
// Call it once all objects of the scope are built, or references to later ones would find no id.
void fillFields(const std::vector<PendingFields>& pending, LoadContext& ctx) {
  for (auto& p : pending)
    for (auto& [key, value] : p.fields->items()) p.info->field(key)->read(p.info->self(*p.component), value, ctx);
}

// Follows child names from root, so "body/wheel" finds the child body and then its child wheel. An
// empty path gives root itself, and a missing step gives nullptr.
GameObject* walkPath(GameObject& root, const std::string& path) {
  GameObject* at = &root;
  size_t start = 0;
  while (at && !path.empty()) {
    size_t slash = path.find('/', start);
    at = at->findChild(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

void applyOverrides(GameObject& root, const std::vector<OverrideDoc>& overrides, LoadContext& ctx) {
  for (auto& ov : overrides) {
    GameObject* target = walkPath(root, ov.object);
    // An override whose path leads nowhere is skipped without a message.
    if (!target) continue;
    // An override sets either the active state or one component field, never both.
    if (ov.active) {
      target->setActive(*ov.active);
      continue;
    }
    for (auto& c : target->components()) {
      const TypeInfo* info = registry().findOf(*c);
      if (!info || info->name != ov.component) continue;
      info->field(ov.field)->read(info->self(*c), ov.value, ctx);
      // With several components of the same type, only the first receives the value.
      break;
    }
  }
}

// Applies the overrides of the instances built inside `outer`'s scope: a reference names the
// instance's own part first, then an object of the enclosing scope.
void applyDeferred(std::vector<DeferredOverrides>& deferred, const LoadContext& outer) {
  for (auto& d : deferred) {
    // Each instance gets its own copy of the outer ids, so the parts of one instance never become
    // visible to the next. Where both scopes have an id "lamp", the assignment below lets the
    // instance's own win.
    LoadContext ctx = outer;
    for (auto& [id, object] : d.ids) ctx.ids[id] = object;
    applyOverrides(*d.root, *d.overrides, ctx);
  }
  deferred.clear();
}

GameObject& buildTemplate(const TemplateAsset& asset, Scene& scene, GameObject* parent,
                          const std::vector<OverrideDoc>* overrides, std::vector<DeferredOverrides>* deferred) {
  // A fresh set of ids: references inside the template land on this copy's own parts.
  LoadContext ctx = asset.library->loadContext(asset.library->project().layers);
  std::vector<PendingFields> pending;
  std::vector<DeferredOverrides> inner;
  // The order matters: build the structure, fill the template's own fields, then apply the
  // overrides of nested instances, so that overrides win over the values the fields were just
  // given.
  GameObject& root = buildObject(asset.root, scene, parent, ctx, pending, inner);
  fillFields(pending, ctx);
  applyDeferred(inner, ctx);
  if (overrides) {
    // The overrides wait for the enclosing scope, whose objects may not all exist yet. The ids are
    // copied because ctx ends with this call.
    if (deferred) deferred->push_back({&root, overrides, ctx.ids});
    else applyOverrides(root, *overrides, ctx);
  }
  return root;
}

}  // namespace

GameObject& TemplateAsset::build(Scene& scene, GameObject* parent) const {
  return buildTemplate(*this, scene, parent, nullptr, nullptr);
}

// Runs the same steps as buildTemplate, but with one id scope shared by all top-level objects.
// Fields are filled after the last root is built, so objects under different roots can refer to
// each other in either direction.
void buildScene(const SceneDoc& doc, Scene& scene) {
  LoadContext ctx = doc.library->loadContext(doc.library->project().layers);
  std::vector<PendingFields> pending;
  std::vector<DeferredOverrides> deferred;
  for (auto& o : doc.objects) buildObject(o, scene, nullptr, ctx, pending, deferred);
  fillFields(pending, ctx);
  applyDeferred(deferred, ctx);
}

namespace {

// Writes the object and its subtree in full. Nothing records which template an object came from,
// so an instance is saved as plain objects.
Json saveObject(const GameObject& o, const SaveContext& ctx) {
  Json j;
  j["id"] = ctx.idOf(&o);
  j["name"] = o.name();
  j["tag"] = o.tag();
  std::string layer = ctx.layers->name(o.layer());
  // A layer without a name is written as "Default", since the file stores names and not numbers.
  j["layer"] = layer.empty() ? "Default" : layer;
  j["active"] = o.activeSelf();
  auto vec = [](const Vec3& v) { return Json::array({v.x, v.y, v.z}); };
  j["transform"] = {{"position", vec(o.localPosition())}, {"rotation", vec(o.localEuler())}, {"scale", vec(o.localScale())}};
  Json comps = Json::array();
  for (auto& c : o.components()) {
    const TypeInfo* info = registry().findOf(*c);
    if (!info) {
      log::warning("saving " + o.path() + ": a component of an unregistered type is left out");
      continue;
    }
    Json fields = Json::object();
    for (auto& f : info->fields) fields[f.name] = f.write(info->self(const_cast<Component&>(*c)), ctx);
    comps.push_back({{"type", info->name}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  j["components"] = comps;
  Json children = Json::array();
  for (GameObject* child : o.children()) children.push_back(saveObject(*child, ctx));
  j["children"] = children;
  return j;
}

}  // namespace

// Works in two passes: the first numbers the objects, the second writes them. A reference can
// therefore name an object that is written later. The ids "o1", "o2" and so on follow the visiting
// order and are made afresh on each save, so they need not match those of the file the scene was
// loaded from.
Json saveScene(const Scene& scene) {
  std::map<const GameObject*, std::string> ids;
  int n = 0;
  scene.visit([&](GameObject& o) { ids[&o] = "o" + std::to_string(++n); }, true);
  SaveContext ctx;
  ctx.layers = &scene.engine().layers();
  ctx.idOf = [&ids](const GameObject* o) {
    auto it = ids.find(o);
    // An object the visit did not reach, or a null pointer, gets an empty id.
    return it == ids.end() ? std::string() : it->second;
  };
  Json objects = Json::array();
  for (GameObject* root : scene.roots())
    if (!root->destroyPending()) objects.push_back(saveObject(*root, ctx));
  return Json{{"name", scene.name()}, {"objects", objects}};
}

// Gathers problems across the content folder instead of stopping at the first. Project settings
// come first and end the check if they fail; then come the entries of the build list, then each
// remaining JSON file by its kind. An empty result means no problem was found.
std::vector<Problem> checkContent(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<Problem> problems;
  if (!fs::is_directory(dir)) return {{dir, "", "", "no such content folder"}};
  ContentLibrary lib(dir);
  auto add = [&](const std::vector<Problem>& more) {
    for (auto& p : more) {
      bool seen = false;
      // Different passes can meet the same problem, so entries are compared by their printed line
      // and repeated ones are dropped.
      for (auto& q : problems) seen = seen || q.line() == p.line();
      if (!seen) problems.push_back(p);
    }
  };
  auto guard = [&](const std::function<void()>& fn) {
    try {
      // Only DataError becomes a list entry; other exceptions leave checkContent.
      fn();
    } catch (const DataError& e) {
      add(e.problems());
    }
  };
  guard([&] { lib.project(); });
  if (!problems.empty()) return problems;
  std::vector<std::string> levels;
  guard([&] { levels = lib.buildScenePaths(); });
  // Every entry of the build list must be a scene: a run refuses anything else.
  registerPlatformTypes();  // the engine's asset kinds
  guard([&] {
    Json build = lib.readJson("build.json");
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) return;
    for (size_t i = 0; i < build["scenes"].size(); ++i) {
      const Json& entry = build["scenes"][i];
      // This pass judges only entries that name an existing file.
      if (!entry.is_string() || !lib.exists(entry.get<std::string>())) continue;
      const std::string path = entry.get<std::string>();
      const std::string field = "scenes[" + std::to_string(i) + "]";
      if (registry().assetKindOf(path)) {
        add({{"build.json", "", field, "'" + path + "' is a " + registry().assetKindOf(path)->name + ", not a scene"}});
        continue;
      }
      Json j;
      try {
        j = lib.readJson(path);
      } catch (const DataError&) {
        continue;  // reported with the file itself
      }
      // A top-level "objects" member is what marks a scene, here and in the file loop below.
      if (j.is_object() && j.contains("objects")) continue;
      const char* what = j.is_object() && j.contains("root")   ? "a template"
                         : j.is_object() && j.contains("type") ? "a settings asset"
                                                               : "no scene file";
      add({{"build.json", "", field, "'" + path + "' is " + what + ", not a scene"}});
    }
  });
  std::vector<std::string> files;
  // Paths are made relative with forward slashes, the form that the kind tests and the comparison
  // with the build list work on.
  for (auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(fs::relative(entry.path(), dir).generic_string());
  // Directory iteration has no fixed order; sorting makes the problems come out in the same order
  // each time.
  std::sort(files.begin(), files.end());
  registerPlatformTypes();  // the engine's asset kinds
  for (auto& file : files) {
    if (file == "project.json" || file == "build.json") continue;
    if (const AssetKind* kind = registry().assetKindOf(file)) {
      // Files the engine reads itself are checked by loading them.
      try {
        // A kind without a loader is accepted without opening the file. The catch below is wider
        // than guard's, so a loader's other standard exceptions are reported too.
        if (kind->load) kind->load(resolveAsset(dir, file));
      } catch (const std::exception& e) {
        add({{file, "", "", kind->name + " does not load: " + e.what()}});
      }
      continue;
    }
    guard([&] {
      // The first matching member decides: a file with both "objects" and "type" is loaded as a
      // scene.
      Json j = lib.readJson(file);
      if (j.is_object() && j.contains("objects")) {
        SceneDoc doc = lib.loadScene(file);
        // Navigation is checked only for scenes in the build list.
        if (std::find(levels.begin(), levels.end(), file) != levels.end()) add(checkSceneNavigation(lib, doc));
      }
      else if (j.is_object() && j.contains("root")) lib.loadTemplate(file);
      else if (j.is_object() && j.contains("type")) lib.loadSettings(file);
      else add({{file, "", "", "not a scene, template, settings asset or other known asset"}});
    });
  }
  return problems;
}

}  // namespace tl::data

namespace tl {

GameObject& TemplateRef::instantiate(Scene& scene, const Vec3& position, const Quat& rotation, GameObject* parent) const {
  if (!asset) throw EngineError("instantiating an empty template reference");
  // The lambda holds its own copy of the asset handle, so it does not depend on this TemplateRef
  // while the scene builds. It builds without a parent because scene.instantiate receives the
  // parent along with the position and rotation.
  auto keep = asset;
  return scene.instantiate([keep](Scene& s) -> GameObject& { return keep->build(s, nullptr); }, position, rotation, parent);
}

GameObject& TemplateRef::instantiate(Scene& scene, const Vec3& position, GameObject* parent) const {
  // Passes no rotation of the template's own; instantiateWithOwnRotation does that.
  return instantiate(scene, position, math::identity(), parent);
}

GameObject& TemplateRef::instantiateWithOwnRotation(Scene& scene, const Vec3& position, GameObject* parent) const {
  // Tested here as well, because asset->root is read before the other overload makes its own test.
  if (!asset) throw EngineError("instantiating an empty template reference");
  return instantiate(scene, position, math::fromEuler(asset->root.euler), parent);
}

}  // namespace tl
