/*
 * Keeps the process-wide table of registered types and asset kinds, and answers the questions the
 * field traits ask of it. Registration adds a TypeInfo, which is then found by name, by C++ type
 * or from a live component. References and bindings are handled in three steps: the check works on
 * ids and type names, reading turns them into live objects, and writing turns those back into ids
 * and names. The asset functions turn content paths into disk paths and try the files out.
 */
#include "platform/data/Registry.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace tl::data {

// Empty parts are left out. A full line reads "a.json: object 'door': field 'speed': expects a
// float".
std::string Problem::line() const {
  std::string out = file;
  if (!object.empty()) out += ": object '" + object + "'";
  if (!field.empty()) out += ": field '" + field + "'";
  return out + ": " + message;
}

namespace {
// The same fault reached twice (a template used by two objects) is reported once.
std::vector<Problem> unique(std::vector<Problem> problems) {
  std::vector<Problem> out;
  for (auto& p : problems) {
    bool seen = false;
    for (auto& q : out) seen = seen || q.line() == p.line();
    // Compared by the finished line, and the first of each set of equals keeps its place.
    if (!seen) out.push_back(std::move(p));
  }
  return out;
}

// Newlines go between lines, not after the last; an empty list gives "".
std::string joinProblems(const std::vector<Problem>& problems) {
  std::string out;
  for (auto& p : problems) out += (out.empty() ? "" : "\n") + p.line();
  return out;
}
}  // namespace

// The base class is initialised before problems_, so the message is built from a copy first and
// the list is moved from afterwards.
DataError::DataError(std::vector<Problem> problems)
    : EngineError(joinProblems(unique(problems))), problems_(unique(std::move(problems))) {}

// The pointer leads into the `fields` vector, so registering another field can invalidate it.
const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

// The TypeInfo lives on the heap, so the returned reference stays good while other types are added
// and the builder fills it in. Adding the same name again destroys the old one, along with any
// pointer to it.
TypeInfo& Registry::add(TypeInfo info) {
  auto made = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *made;
  // Must come before the two lines below. Later, it would erase the new entry when the same class
  // is registered again, or read the old TypeInfo after it was destroyed.
  if (auto old = byName_.find(ref.name); old != byName_.end()) byType_.erase(old->second->type);
  byType_[ref.type] = &ref;
  byName_[ref.name] = std::move(made);
  // Kept answers may point to the replaced TypeInfo, or say "not registered" about the type just
  // added.
  byTypeRecord_.clear();
  ++generation_;
  return ref;
}

const TypeInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::findOf(const Component& c) const {
  // typeid gives the object's actual class, so an unregistered subclass of a registered class is
  // not found as its base.
  const std::type_info* record = &typeid(c);
  if (auto it = byTypeRecord_.find(record); it != byTypeRecord_.end()) return it->second;
  const TypeInfo* found = find(std::type_index(*record));
  // A null answer is kept too, which saves repeating the search for unregistered classes.
  byTypeRecord_.emplace(record, found);
  return found;
}

std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

std::unique_ptr<Component> Registry::create(const std::string& name) const {
  const TypeInfo* t = find(name);
  // Settings types have no makeComponent, so their names give nullptr as unknown names do.
  return t && t->makeComponent ? t->makeComponent() : nullptr;
}

Registry& registry() {
  // Built on the first call, so it is ready however early a registration runs.
  static Registry instance;
  return instance;
}

std::string registeredName(std::type_index type) {
  const TypeInfo* t = registry().find(type);
  return t ? t->name : std::string();
}

std::string registeredNameOf(const Component& c) { return registeredName(typeid(c)); }

bool registeredTypeIs(const std::string& typeName, bool (*isBase)(const Component*)) {
  const TypeInfo* t = registry().find(typeName);
  // Settings types have no prototype and so are never a match.
  return t && t->prototype && isBase(t->prototype.get());
}

bool hasOperation(const std::string& typeName, const std::string& op) {
  const TypeInfo* t = registry().find(typeName);
  return t && t->ops.count(op);
}

// --- references ---

std::optional<std::string> checkObjectRef(const Json& j, const CheckContext& ctx) {
  if (j.is_null()) return std::nullopt;
  // The order counts: looking up a key is valid only on an object, and ["ref"] only once the key
  // is known to exist.
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return "expects {\"ref\": \"objectId\"} or null";
  std::string id = j["ref"].get<std::string>();
  // Without a set of ids only the shape is checked.
  if (ctx.ids && !ctx.ids->count(id)) return "dangling reference to '" + id + "'";
  return std::nullopt;
}

GameObject* resolveObjectRef(const Json& j, const LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  auto it = ctx.ids.find(j["ref"].get<std::string>());
  // An unknown id gives an empty reference, not an error.
  return it == ctx.ids.end() ? nullptr : it->second;
}

Json writeObjectRef(const GameObject* target, const SaveContext& ctx) {
  // Returning nullptr makes a JSON null. An object for which idOf has no id is written as null
  // too.
  if (!target || !ctx.idOf) return nullptr;
  std::string id = ctx.idOf(target);
  return id.empty() ? Json() : Json{{"ref", id}};
}

std::optional<std::string> checkComponentRef(const Json& j, const CheckContext& ctx, bool (*isWanted)(const Component*),
                                             const std::string& wantedName) {
  // Comes first, so the code below can rely on a valid "ref", and at(id) finds its entry.
  if (auto e = checkObjectRef(j, ctx)) return e;
  if (j.is_null() || !ctx.ids) return std::nullopt;
  std::string id = j["ref"].get<std::string>();
  const auto& types = ctx.ids->at(id);
  if (j.contains("component")) {
    if (!j["component"].is_string()) return "expects a component type name";
    std::string name = j["component"].get<std::string>();
    bool present = false;
    for (auto& t : types) present = present || t == name;
    if (!present) return "object '" + id + "' has no " + name;
    // The component is on the object but is of the wrong class, which gets its own message.
    if (!registeredTypeIs(name, isWanted)) return name + " is not a " + wantedName;
    return std::nullopt;
  }
  // With no type named, one suitable component is enough.
  for (auto& t : types)
    if (registeredTypeIs(t, isWanted)) return std::nullopt;
  return "object '" + id + "' has no " + wantedName;
}

Component* resolveComponentRef(const Json& j, const LoadContext& ctx, bool (*isWanted)(const Component*)) {
  GameObject* o = resolveObjectRef(j, ctx);
  if (!o) return nullptr;
  std::string name = j.contains("component") ? j["component"].get<std::string>() : "";
  for (auto& c : o->components()) {
    // Compares exact registered names. If an object has two components of the named type, the
    // first suitable one is taken.
    if (!name.empty() && registeredNameOf(*c) != name) continue;
    if (isWanted(c.get())) return c.get();
  }
  return nullptr;
}

Json writeComponentRef(const Component* target, const SaveContext& ctx) {
  if (!target) return nullptr;
  Json out = writeObjectRef(&target->gameObject(), ctx);
  // Skipped for null, because assigning a key would turn it into an object with no "ref".
  if (!out.is_null()) out["component"] = registeredNameOf(*target);
  return out;
}

std::optional<std::string> checkBinding(const Json& j, const CheckContext& ctx) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string())
    return "expects {\"target\": {\"ref\": ..., \"component\": ...}, \"op\": \"Name\"}";
  const Json& t = j["target"];
  // Unlike a plain component reference, a binding must name its component, since the operation is
  // looked up under that type name.
  if (!t.is_object() || !t.contains("component") || !t["component"].is_string())
    return "a binding target names its component";
  // Accepts any class, though the type must still be registered to pass.
  auto any = [](const Component*) { return true; };
  if (auto e = checkComponentRef(t, ctx, any, "Component")) return e;
  std::string type = t["component"].get<std::string>();
  if (!hasOperation(type, j["op"].get<std::string>())) return "unknown operation '" + j["op"].get<std::string>() + "' of " + type;
  return std::nullopt;
}

void readBinding(const Json& j, OperationBinding& b, LoadContext& ctx) {
  b = {};
  if (j.is_null()) return;
  auto any = [](const Component*) { return true; };
  Component* target = resolveComponentRef(j["target"], ctx, any);
  b.target = Ref<Component>(target);
  // Target and name are kept even when the operation isn't found below, so the binding can still
  // be written.
  b.operation = j["op"].get<std::string>();
  const TypeInfo* type = target ? registry().findOf(*target) : nullptr;
  if (!type || !type->ops.count(b.operation)) return;  // the check refused it; invoking warns
  // The call captures copies of the reference and the function, not `b` or the TypeInfo, so it
  // keeps working after the binding is moved or the type is replaced.
  Ref<Component> ref = b.target;
  std::function<void(Component&)> fn = type->ops.at(b.operation);
  b.call = [ref, fn] {
    if (Component* c = ref.tryGet()) fn(*c);
  };
}

Json writeBinding(const OperationBinding& b, const SaveContext& ctx) {
  // Null needs both parts to be empty. A binding with an operation but no target is written with a
  // null target.
  if (b.operation.empty() && !b.target.tryGet()) return nullptr;
  return Json{{"target", writeComponentRef(b.target.tryGet(), ctx)}, {"op", b.operation}};
}

// --- assets ---

void Registry::addAssetKind(AssetKind kind) {
  // Adding a kind under a name already in use replaces the earlier one.
  std::string name = kind.name;
  assetKinds_[name] = std::move(kind);
}

const AssetKind* Registry::assetKind(const std::string& name) const {
  auto it = assetKinds_.find(name);
  return it == assetKinds_.end() ? nullptr : &it->second;
}

const AssetKind* Registry::assetKindOf(const std::string& relative) const {
  // Kinds are tried in name order and the first match wins; those without a `matches` function are
  // passed over.
  for (auto& [name, kind] : assetKinds_)
    if (kind.matches && kind.matches(relative)) return &kind;
  return nullptr;
}

std::string resolveAsset(const std::string& dir, const std::string& relative) {
  if (dir.empty()) return relative;
  // Works on the text alone, without touching the disk: "content" and "a/../b.png" give
  // "content/b.png".
  return (std::filesystem::path(dir) / relative).lexically_normal().string();
}

std::optional<std::string> checkAssetOfKind(const std::string& kind, const std::string& relative, const CheckContext& ctx) {
  if (relative.empty()) return std::nullopt;
  std::filesystem::path rel(relative);
  // Normalising first brings any leading ".." to the front: "a/../../b" becomes "../b" and is
  // refused, while "a/../b" becomes "b" and goes on.
  if (rel.is_absolute() || rel.lexically_normal().begin()->string() == "..")
    return kind + " path '" + relative + "' is outside the content folder";
  std::string file = resolveAsset(ctx.contentDir, relative);
  if (!std::filesystem::is_regular_file(file)) return "missing " + kind + " file '" + relative + "'";
  const AssetKind* k = registry().assetKind(kind);
  // For an unregistered kind, or one without a loader, it is enough that the file exists.
  if (!k || !k->load) return std::nullopt;
  try {
    // Run just to see whether it throws; the exception's text becomes part of the error.
    k->load(file);
  } catch (const std::exception& e) {
    return kind + " '" + relative + "' does not load: " + e.what();
  }
  return std::nullopt;
}

}  // namespace tl::data
