// Copies of live objects through the registry's fields.
#include <map>

#include "platform/data/Content.h"
#include "platform/data/Registry.h"

namespace tl::data {

namespace {

// Ties a component to its copy between the two passes of cloneObject. The pointers own nothing, so
// both components must stay alive until the field pass is over.
struct CopiedComponent {
  const Component* from;
  Component* to;
  const TypeInfo* info;
};

// Makes each object before its children and records it in made, while components gathers the pairs
// whose fields are still to be filled. No registered field is copied here, because a field may
// refer to an object that the walk reaches only later.
GameObject& copyTree(const GameObject& from, Scene& scene, GameObject* parent,
                     std::map<const GameObject*, GameObject*>& made, std::vector<CopiedComponent>& components) {
  GameObject& to = scene.createObject(from.name(), parent);
  made[&from] = &to;
  to.setTag(from.tag());
  to.setLayer(from.layer());
  to.setLocalPosition(from.localPosition());
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  for (auto& c : from.components()) {
    const TypeInfo* info = registry().findOf(*c);
    if (!info || !info->makeComponent) continue;  // unregistered parts are not copied
    Component& copy = to.addComponent(info->makeComponent());
    copy.setEnabled(c->enabled());
    components.push_back({c.get(), &copy, info});
  }
  for (GameObject* child : from.children()) copyTree(*child, scene, &to, made, components);
  if (!from.activeSelf()) to.setActive(false);
  return to;
}

}  // namespace

// Runs two passes inside the callback given to Scene::instantiate: copyTree makes the whole
// subtree, then the loop over components fills the fields. The root is made without a parent; the
// wanted place and parent go to instantiate.
GameObject& cloneObject(const GameObject& original, const Vec3& position, const Quat& rotation, GameObject* parent) {
  Scene& scene = original.scene();
  auto build = [&original](Scene& s) -> GameObject& {
    std::map<const GameObject*, GameObject*> made;
    std::vector<CopiedComponent> components;
    GameObject& root = copyTree(original, s, nullptr, made, components);
    // Values are copied as they are; references go out by id and come back through the map of
    // copied objects, so a reference into the subtree lands on the copy.
    std::map<const GameObject*, std::string> ids;
    LoadContext load;
    load.layers = &s.engine().layers();
    SaveContext save;
    save.layers = load.layers;
    // Numbers objects as they are met, "#0", then "#1", and enters the target in load.ids at the
    // same time. An object found in made leads to its copy, any other to itself.
    save.idOf = [&](const GameObject* o) {
      auto it = ids.find(o);
      if (it != ids.end()) return it->second;
      std::string id = "#" + std::to_string(ids.size());
      ids[o] = id;
      auto copy = made.find(o);
      load.ids[id] = copy != made.end() ? copy->second : const_cast<GameObject*>(o);
      return id;
    };
    for (auto& c : components) {
      void* to = c.info->self(*c.to);
      const void* from = c.info->self(const_cast<Component&>(*c.from));
      for (auto& f : c.info->fields) {
        f.copy(from, to);
        // The plain copy still refers to the original's objects. write runs first, as an argument
        // of read, so its calls to idOf have filled load.ids by the time read looks there.
        if (f.refersToObjects) f.read(to, f.write(from, save), load);
      }
    }
    return root;
  };
  return scene.instantiate(build, position, rotation, parent);
}

Json saveSettings(const std::string& typeName, const void* asset, const LayerTable& layers) {
  const TypeInfo* info = registry().find(typeName);
  // A registered type that is not marked as settings is refused like an unknown one.
  if (!info || !info->isSettings) throw EngineError("saving an unknown settings asset type '" + typeName + "'");
  SaveContext ctx;
  ctx.layers = &layers;
  ctx.idOf = [](const GameObject*) { return std::string(); };
  Json fields = Json::object();
  for (auto& f : info->fields) fields[f.name] = f.write(asset, ctx);
  return Json{{"type", typeName}, {"fields", fields}};
}

}  // namespace tl::data
