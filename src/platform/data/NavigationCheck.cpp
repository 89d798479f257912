// A scene whose fighters walk the navigation mesh must give the mesh some ground.
#include <functional>
#include <set>

#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace tl::data {

namespace {

struct NavigationScan {
  ContentLibrary& lib;
  bool agents = false;
  bool ground = false;
  std::set<const TemplateAsset*> spawned;

  static bool walkable(const ObjectDoc& d, const ComponentDoc& c) {
    if (c.type == "NavSurface") return !c.fields.value("obstacle", false);
    if (c.type != "Collider" || c.fields.value("isTrigger", false)) return false;
    if (!c.fields.contains("navigation") || c.fields["navigation"] != "Walkable") return false;
    // Colliders with a body move, so they never shape the mesh.
    for (auto& other : d.components)
      if (other.type == "Body") return false;
    return true;
  }

  // `placed`: the object is in the scene when it loads (not made later from a template).
  void scan(const ObjectDoc& d, bool placed) {
    const ObjectDoc& body = d.instanceOf ? d.instanceOf->root : d;
    for (auto& c : body.components) {
      if (c.type == "NavAgent") agents = true;
      if (placed && walkable(body, c)) ground = true;
      const TypeInfo* info = registry().find(c.type);
      for (auto& [key, value] : c.fields.items()) {
        const FieldInfo* f = info ? info->field(key) : nullptr;
        if (f && f->kind == "template" && value.is_string()) scanTemplate(value.get<std::string>());
      }
    }
    for (auto& child : body.children) scan(child, placed);
  }

  // Templates the scene's components make copies of at run time can bring agents with them.
  void scanTemplate(const std::string& path) {
    std::shared_ptr<const TemplateAsset> asset;
    try {
      asset = lib.loadTemplate(path);
    } catch (const DataError&) {
      return;  // reported where the template is checked
    }
    if (!asset || !spawned.insert(asset.get()).second) return;
    scan(asset->root, false);
  }
};

}  // namespace

std::vector<Problem> checkSceneNavigation(ContentLibrary& lib, const SceneDoc& doc) {
  NavigationScan s{lib, false, false, {}};
  for (auto& o : doc.objects) s.scan(o, true);
  if (!s.agents || s.ground) return {};
  return {{doc.path, "", "",
           "has navigation agents but no walkable surface for its navigation mesh (a NavSurface, or a static "
           "Collider with navigation Walkable)"}};
}

}  // namespace tl::data
