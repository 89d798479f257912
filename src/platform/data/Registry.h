#pragma once
// The type registry: one table of every component type and settings asset type that level data
// can name. Loading, saving, the content checks and button bindings all read it.
//
// Register a class once, beside it, from its library's registration function:
//
//   tl::reg::enumeration<Shape>("Shape", {{"Box", Shape::Box}, {"Sphere", Shape::Sphere}});
//   tl::reg::type<Collider>("Collider", "collision shape of an object")
//       .field("shape", &Collider::shape, "box, sphere, capsule or mesh")
//       .field("size", &Collider::size, "box size")
//       .op("Play", &ParticleEffect::play);            // a public void() operation
//   tl::reg::type<SoundSource>("SoundSource", "...")
//       .property("volume", &SoundSource::volume, &SoundSource::setVolume, "0 to 1, clamped")
//       .asset("clipFile", "sound", path, load, copy, "clip file");  // a file under the content folder
//   tl::reg::settings<TimerSettings>("TimerScriptableObject", "shared countdown")
//       .field("currentTime", &TimerSettings::currentTime, "seconds left");
//
// Field kinds come from the member's C++ type (see FieldTraits.h); the default of each field is
// the value a default-made instance holds. Injected framework classes also list their injection
// points (`inject`) and signal handlers (`onSignal`) for the injector to read.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/FieldTraits.h"
#include "platform/scene/Component.h"

namespace tl::data {

struct FieldInfo {
  std::string name;
  std::string kind;
  std::string help;
  Json defaultValue;
  std::function<std::optional<std::string>(const Json&, const CheckContext&)> check;
  std::function<void(void* self, const Json&, LoadContext&)> read;
  std::function<Json(const void* self, const SaveContext&)> write;
  // Plain copy of the value from one instance to another (references still point where they did).
  std::function<void(const void* from, void* to)> copy;
  // Whether the value holds references to objects or components.
  bool refersToObjects = false;
};

struct InjectionPoint {
  std::string name;
  std::string typeName;
  std::string help;
};

struct SignalHandler {
  std::string signal;
  std::string handler;
};

struct TypeInfo {
  std::string name;
  std::string help;
  bool isSettings = false;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::map<std::string, std::function<void(Component&)>> ops;
  std::vector<InjectionPoint> injections;
  std::vector<SignalHandler> signals;
  std::function<std::unique_ptr<Component>()> makeComponent;  // component types
  std::function<std::shared_ptr<void>()> makeSettings;         // settings asset types
  // The object a field accessor works on: the component seen as its own class.
  std::function<void*(Component&)> self;
  std::shared_ptr<Component> prototype;

  const FieldInfo* field(const std::string& fieldName) const;
};

// A kind of file under the content folder that a part of the engine loads itself (materials,
// meshes, sounds, animation graphs). `matches` takes the path relative to the content folder;
// `load` reads the file at a full path and throws on bad data, with a message naming the field.
struct AssetKind {
  std::string name;
  std::function<bool(const std::string& relative)> matches;
  std::function<void(const std::string& file)> load;
};

class Registry {
 public:
  void addAssetKind(AssetKind kind);
  const AssetKind* assetKind(const std::string& name) const;
  // The kind whose files `relative` belongs to, or nullptr.
  const AssetKind* assetKindOf(const std::string& relative) const;
  TypeInfo& add(TypeInfo info);
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* findOf(const Component& c) const;
  // Raised by every `add`: an answer kept from an earlier generation may have changed.
  uint64_t generation() const { return generation_; }
  // Types in name order.
  std::vector<const TypeInfo*> all() const;
  // A new component of a registered component type, or nullptr.
  std::unique_ptr<Component> create(const std::string& name) const;

 private:
  std::map<std::string, AssetKind> assetKinds_;
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  // findOf's answers (registered or not) by type record: asked for every component's type name,
  // and a record's address hashes cheaper than its name. Emptied when a type is added.
  mutable std::unordered_map<const std::type_info*, const TypeInfo*> byTypeRecord_;
  uint64_t generation_ = 0;
};

Registry& registry();

// Where a path relative to the content folder `dir` is on disk ("" for the working folder).
std::string resolveAsset(const std::string& dir, const std::string& relative);
// Error text when `relative` does not name a loadable file of asset kind `kind`, or nothing.
std::optional<std::string> checkAssetOfKind(const std::string& kind, const std::string& relative, const CheckContext& ctx);

}  // namespace tl::data

namespace tl::reg {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(data::TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(const std::string& name, F T::*member, const std::string& help) {
    using Traits = data::FieldTraits<F>;
    T proto{};
    data::FieldInfo f = describe<Traits>(name, help, proto.*member);
    f.read = [member](void* self, const data::Json& j, data::LoadContext& ctx) {
      Traits::read(j, static_cast<T*>(self)->*member, ctx);
    };
    f.write = [member](const void* self, const data::SaveContext& ctx) {
      return Traits::write(static_cast<const T*>(self)->*member, ctx);
    };
    f.copy = [member](const void* from, void* to) { static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member; };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value kept behind accessors (a clamp, a copy on write): `get(const T&)` returns it, `set(T&, v)`
  // stores it; both may be member functions. The field kind is that of the getter's result.
  template <class G, class S>
  TypeBuilder& property(const std::string& name, G get, S set, const std::string& help) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    using Traits = data::FieldTraits<V>;
    T proto{};
    data::FieldInfo f = describe<Traits>(name, help, std::invoke(get, std::as_const(proto)));
    f.read = [set](void* self, const data::Json& j, data::LoadContext& ctx) {
      V v{};
      Traits::read(j, v, ctx);
      std::invoke(set, *static_cast<T*>(self), v);
    };
    f.write = [get](const void* self, const data::SaveContext& ctx) {
      return Traits::write(std::invoke(get, *static_cast<const T*>(self)), ctx);
    };
    f.copy = [get, set](const void* from, void* to) {
      std::invoke(set, *static_cast<T*>(to), std::invoke(get, *static_cast<const T*>(from)));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Files of asset kind `kind` (see AssetKind), named in level data by their path under the content
  // folder; "" is none. `path(const T&)` gives the paths back (one string, or a list of them);
  // `load(T&, paths, files)` gets the same paths and where they are on disk, and fills the
  // instance. `copy(const T& from, T& to)` copies what was loaded. A path that does not resolve
  // or does not load is an error at the check.
  template <class P, class L, class C>
  TypeBuilder& asset(const std::string& name, const std::string& kind, P path, L load, C copy, const std::string& help) {
    using V = std::decay_t<std::invoke_result_t<P, const T&>>;
    static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<std::string>>,
                  "asset paths are a string or a list of strings");
    data::FieldInfo f;
    f.name = name;
    f.kind = std::is_same_v<V, std::string> ? "asset " + kind : "list<asset " + kind + ">";
    f.help = help;
    T proto{};
    f.defaultValue = std::invoke(path, std::as_const(proto));
    f.check = [kind](const data::Json& j, const data::CheckContext& ctx) -> std::optional<std::string> {
      if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) return "expects an asset path";
        return data::checkAssetOfKind(kind, j.get<std::string>(), ctx);
      } else {
        if (!j.is_array()) return "expects a list of asset paths";
        for (size_t i = 0; i < j.size(); ++i) {
          if (!j[i].is_string()) return "item " + std::to_string(i) + ": expects an asset path";
          if (auto e = data::checkAssetOfKind(kind, j[i].get<std::string>(), ctx)) return "item " + std::to_string(i) + ": " + *e;
        }
        return std::nullopt;
      }
    };
    f.read = [load](void* self, const data::Json& j, data::LoadContext& ctx) {
      V paths = j.get<V>();
      V files = paths;
      if constexpr (std::is_same_v<V, std::string>) {
        files = paths.empty() ? "" : data::resolveAsset(ctx.contentDir, paths);
      } else {
        for (auto& file : files) file = file.empty() ? "" : data::resolveAsset(ctx.contentDir, file);
      }
      std::invoke(load, *static_cast<T*>(self), paths, files);
    };
    f.write = [path](const void* self, const data::SaveContext&) { return data::Json(std::invoke(path, *static_cast<const T*>(self))); };
    f.copy = [copy](const void* from, void* to) { std::invoke(copy, *static_cast<const T*>(from), *static_cast<T*>(to)); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& op(const std::string& name, void (T::*fn)())
    requires std::is_base_of_v<Component, T>
  {
    info_.ops[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }

  TypeBuilder& inject(const std::string& name, const std::string& typeName, const std::string& help = "") {
    info_.injections.push_back({name, typeName, help});
    return *this;
  }

  TypeBuilder& onSignal(const std::string& signal, const std::string& handler) {
    info_.signals.push_back({signal, handler});
    return *this;
  }

 private:
  // Name, kind, help, the default (written from a default-made instance's value) and the check.
  template <class Traits, class V>
  static data::FieldInfo describe(const std::string& name, const std::string& help, const V& defaultValue) {
    data::FieldInfo f;
    f.name = name;
    f.kind = Traits::kind();
    f.help = help;
    data::SaveContext none;
    LayerTable defaultLayers;
    none.layers = &defaultLayers;
    none.idOf = [](const GameObject*) { return std::string(); };
    f.defaultValue = Traits::write(defaultValue, none);
    f.check = [](const data::Json& j, const data::CheckContext& ctx) { return Traits::check(j, ctx); };
    f.refersToObjects = f.kind.find("object") != std::string::npos || f.kind.find("component") != std::string::npos ||
                        f.kind.find("binding") != std::string::npos;
    return f;
  }

  data::TypeInfo& info_;
};

// Registers a component type (registering a name again replaces it).
template <class T>
TypeBuilder<T> type(const std::string& name, const std::string& help) {
  static_assert(std::is_base_of_v<Component, T>, "component types derive from tl::Component");
  data::TypeInfo info;
  info.name = name;
  info.help = help;
  info.type = typeid(T);
  info.makeComponent = [] { return std::make_unique<T>(); };
  info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
  info.prototype = std::make_shared<T>();
  return TypeBuilder<T>(data::registry().add(std::move(info)));
}

// Registers a settings asset type: a plain class shared by every scene that names its file.
template <class T>
TypeBuilder<T> settings(const std::string& name, const std::string& help) {
  data::TypeInfo info;
  info.name = name;
  info.help = help;
  info.isSettings = true;
  info.type = typeid(T);
  info.makeSettings = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  return TypeBuilder<T>(data::registry().add(std::move(info)));
}

inline void assetKind(data::AssetKind kind) { data::registry().addAssetKind(std::move(kind)); }

template <class E>
void enumeration(const std::string& name, std::vector<std::pair<std::string, E>> entries) {
  data::EnumNames<E>::typeName = name;
  data::EnumNames<E>::entries = std::move(entries);
}

}  // namespace tl::reg

namespace tl {
// Registers the engine's built-in component types (repeated calls do nothing more).
void registerPlatformTypes();
}  // namespace tl
