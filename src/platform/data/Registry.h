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
//   tl::reg::settings<TimerSettings>("TimerScriptableObject", "shared countdown")
//       .field("currentTime", &TimerSettings::currentTime, "seconds left");
//
// Field kinds come from the member's C++ type (see FieldTraits.h); the default of each field is
// the value a default-made instance holds. Injected framework classes also list their injection
// points (`inject`) and signal handlers (`onSignal`) for the injector to read.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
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

class Registry {
 public:
  TypeInfo& add(TypeInfo info);
  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* findOf(const Component& c) const { return find(typeid(c)); }
  // Types in name order.
  std::vector<const TypeInfo*> all() const;
  // A new component of a registered component type, or nullptr.
  std::unique_ptr<Component> create(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

Registry& registry();

}  // namespace tl::data

namespace tl::reg {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(data::TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(const std::string& name, F T::*member, const std::string& help) {
    using Traits = data::FieldTraits<F>;
    data::FieldInfo f;
    f.name = name;
    f.kind = Traits::kind();
    f.help = help;
    data::SaveContext none;
    LayerTable defaultLayers;
    none.layers = &defaultLayers;
    none.idOf = [](const GameObject*) { return std::string(); };
    T proto{};
    f.defaultValue = Traits::write(proto.*member, none);
    f.check = [](const data::Json& j, const data::CheckContext& ctx) { return Traits::check(j, ctx); };
    f.read = [member](void* self, const data::Json& j, data::LoadContext& ctx) {
      Traits::read(j, static_cast<T*>(self)->*member, ctx);
    };
    f.write = [member](const void* self, const data::SaveContext& ctx) {
      return Traits::write(static_cast<const T*>(self)->*member, ctx);
    };
    f.copy = [member](const void* from, void* to) { static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member; };
    f.refersToObjects = f.kind.find("object") != std::string::npos || f.kind.find("component") != std::string::npos ||
                        f.kind.find("binding") != std::string::npos;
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
