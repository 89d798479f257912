/*
 * Turns JSON values from level data into C++ fields and back, with the code picked at compile time
 * from the field's type. A value first goes through check, which returns error text or nothing,
 * then through read, which relies on that check for the JSON's shape; write makes the JSON for
 * saving. Lists hand their items to the item type's traits and put the item number in front of its
 * error. References and bindings go to plain functions that use the type registry. The contexts
 * carry what a value alone can't tell, such as known ids, layer names and asset loaders.
 */
#pragma once
// How each C++ field type is read from, checked in and written to level data. Supporting a new
// type is one specialisation of FieldTraits<T> with:
//   static std::string kind();                                          // "float", "list<int>" ...
//   static std::optional<std::string> check(const Json&, const CheckContext&);  // error or nothing
//   static void read(const Json&, T&, LoadContext&);                    // only after check passed
//   static Json write(const T&, const SaveContext&);
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/JsonLimits.h"
#include "platform/data/Context.h"
#include "platform/data/Values.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/OperationBinding.h"

namespace tl::data {

// Has no definition here, so a field whose type has no specialisation fails to compile. The second
// parameter lets a specialisation pick its types by a condition, as those for enums and component
// references do.
template <class T, class = void>
struct FieldTraits;

// Enums are written by name; `reg::enumeration<E>` fills the table.
template <class E>
struct EnumNames {
  // Both members stay empty until `reg::enumeration<E>` runs; until then the check refuses every
  // value of E.
  static inline std::string typeName;
  // Order matters when two names share a value: both load, but the first one listed is the one
  // saved.
  static inline std::vector<std::pair<std::string, E>> entries;
};

// Registry look-ups the reference traits need (defined in Registry.cpp).
// The registered name of a component class, or "" when it is not registered.
std::string registeredName(std::type_index type);
// The registered name of a live component's class ("" when unregistered).
std::string registeredNameOf(const Component& c);
// Whether the registered type `typeName` is a `Base` (tested on its prototype).
bool registeredTypeIs(const std::string& typeName, bool (*isBase)(const Component*));
// False for an unregistered type as well as for an unknown operation.
bool hasOperation(const std::string& typeName, const std::string& op);

// `what` completes the sentence: expect(false, "a bool") gives "expects a bool".
inline std::optional<std::string> expect(bool ok, const char* what) {
  if (ok) return std::nullopt;
  return std::string("expects ") + what;
}

// A number that fits a float.
inline bool isFloat(const Json& j) { return isDataFloat(j); }

template <>
struct FieldTraits<int> {
  static std::string kind() { return "int"; }
  static std::optional<std::string> check(const Json& j, const CheckContext&) {
    // The range is tested here because get<int>() narrows without a test: 3000000000 is above
    // 2147483647 and has to be refused before read sees it.
    if (isWholeNumberIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return std::nullopt;
    return "expects an int";
  }
  static void read(const Json& j, int& v, LoadContext&) { v = j.get<int>(); }
  static Json write(const int& v, const SaveContext&) { return v; }
};

template <>
struct FieldTraits<uint32_t> {
  static std::string kind() { return "uint"; }
  static std::optional<std::string> check(const Json& j, const CheckContext&) {
    // A negative number must stop here: -1 converted to uint32_t would wrap round to 4294967295.
    if (isWholeNumberIn(j, 0, std::numeric_limits<uint32_t>::max())) return std::nullopt;
    return "expects a whole number from 0 to 4294967295";
  }
  static void read(const Json& j, uint32_t& v, LoadContext&) { v = j.get<uint32_t>(); }
  static Json write(const uint32_t& v, const SaveContext&) { return v; }
};

template <>
struct FieldTraits<float> {
  static std::string kind() { return "float"; }
  static std::optional<std::string> check(const Json& j, const CheckContext&) {
    return expect(isFloat(j), "a float");
  }
  static void read(const Json& j, float& v, LoadContext&) { v = j.get<float>(); }
  // The float is widened to a double in the JSON, so 0.1f is held as 0.10000000149011612. Reading
  // that back gives the same float.
  static Json write(const float& v, const SaveContext&) { return v; }
};

template <>
struct FieldTraits<bool> {
  static std::string kind() { return "bool"; }
  // Numbers and strings don't stand in for a bool: 1 and "true" are both refused.
  static std::optional<std::string> check(const Json& j, const CheckContext&) { return expect(j.is_boolean(), "a bool"); }
  static void read(const Json& j, bool& v, LoadContext&) { v = j.get<bool>(); }
  static Json write(const bool& v, const SaveContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static std::string kind() { return "string"; }
  static std::optional<std::string> check(const Json& j, const CheckContext&) { return expect(j.is_string(), "a string"); }
  static void read(const Json& j, std::string& v, LoadContext&) { v = j.get<std::string>(); }
  static Json write(const std::string& v, const SaveContext&) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  // Registering a field stores this text and the default value's JSON at once, so
  // `reg::enumeration<E>` must run before a field of type E is registered. Otherwise the kind
  // stays "enum " with no name and the default is stored as a number.
  static std::string kind() { return "enum " + EnumNames<E>::typeName; }
  static std::optional<std::string> check(const Json& j, const CheckContext&) {
    // Names match exactly, including case. A value that isn't a string skips the search and gets
    // the same message as an unknown name.
    if (j.is_string())
      for (auto& [name, value] : EnumNames<E>::entries)
        if (name == j.get<std::string>()) return std::nullopt;
    std::string names;
    // With entries Box and Sphere the message reads "expects one of Box, Sphere".
    for (auto& e : EnumNames<E>::entries) names += (names.empty() ? "" : ", ") + e.first;
    return "expects one of " + names;
  }
  static void read(const Json& j, E& v, LoadContext&) {
    // A name that isn't in the table leaves v as it was.
    for (auto& [name, value] : EnumNames<E>::entries)
      if (name == j.get<std::string>()) v = value;
  }
  static Json write(const E& v, const SaveContext&) {
    for (auto& [name, value] : EnumNames<E>::entries)
      if (value == v) return name;
    // A value with no entry is written as its underlying number, for example 7 for
    // static_cast<E>(7).
    return static_cast<long long>(v);
  }
};

// Fixed-size number arrays: glm vectors and colours.
inline std::optional<std::string> checkNumbers(const Json& j, size_t n, const char* what) {
  // The size is compared before any item is touched, since j[i] past the end of a const array is
  // undefined. The loop stops at the first item that isn't a float.
  bool ok = j.is_array() && j.size() == n;
  for (size_t i = 0; ok && i < n; ++i) ok = isFloat(j[i]);
  return expect(ok, what);
}

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  // N = 3 gives "vec3".
  static std::string kind() { return "vec" + std::to_string(N); }
  static std::optional<std::string> check(const Json& j, const CheckContext&) {
    // Static, so the text is built once for each N and the pointer from c_str() stays valid. For N
    // = 3 the error reads "expects an array of 3 numbers".
    static const std::string what = "an array of " + std::to_string(N) + " numbers";
    return checkNumbers(j, N, what.c_str());
  }
  static void read(const Json& j, V& v, LoadContext&) {
    // Indexes N items without looking at the size, which holds because the check accepts exactly
    // N.
    for (glm::length_t i = 0; i < N; ++i) v[i] = j[i].get<float>();
  }
  static Json write(const V& v, const SaveContext&) {
    Json out = Json::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
    return out;
  }
};

template <>
struct FieldTraits<Color> {
  static std::string kind() { return "color"; }
  static std::optional<std::string> check(const Json& j, const CheckContext&) {
    // Alpha is required: [1, 0, 0] is refused.
    return checkNumbers(j, 4, "a colour [r, g, b, a]");
  }
  static void read(const Json& j, Color& c, LoadContext&) {
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  }
  static Json write(const Color& c, const SaveContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldTraits<LayerMask> {
  // Layer names, or indices for layers without a name.
  static std::string kind() { return "layermask"; }
  // Names and indices may be mixed in one list, and an empty list is valid.
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (!j.is_array()) return "expects a list of layer names";
    for (auto& e : j) {
      if (isWholeNumberIn(e, 0, LayerTable::kCount - 1)) continue;
      if (!e.is_string()) return "expects a list of layer names";
      // Without a layer table in the context any string passes. With one, a negative index means
      // the name is unknown.
      if (ctx.layers && ctx.layers->index(e.get<std::string>()) < 0) return "unknown layer '" + e.get<std::string>() + "'";
    }
    return std::nullopt;
  }
  static void read(const Json& j, LayerMask& m, LoadContext& ctx) {
    // Cleared first so the list replaces the old mask instead of adding to it; [] gives a mask
    // with no layers.
    m.bits = 0;
    // Sets one bit for each entry, so [0, 3] gives 1 | 8 = 9 and a repeated layer changes nothing.
    // The & 31 keeps the shift within the width of the mask, as a larger or negative shift is
    // undefined. A name needs ctx.layers to be set; an index doesn't.
    for (auto& e : j) m.bits |= 1u << ((e.is_string() ? ctx.layers->index(e.get<std::string>()) : e.get<int>()) & 31);
  }
  static Json write(const LayerMask& m, const SaveContext& ctx) {
    Json out = Json::array();
    // Goes by layer index, so a saved list comes out in ascending order whatever order it was
    // loaded in. ctx.layers must be set here, which is why a default LayerTable is supplied when
    // field defaults are written.
    for (int i = 0; i < LayerTable::kCount; ++i)
      if (m.contains(i)) out.push_back(ctx.layers->name(i).empty() ? Json(i) : Json(ctx.layers->name(i)));
    return out;
  }
};

template <>
struct FieldTraits<AssetPath> {
  static std::string kind() { return "asset"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (!j.is_string()) return "expects an asset path";
    // An empty string means no asset and is valid. Without a checkAsset callback any string is
    // accepted.
    if (j.get<std::string>().empty() || !ctx.checkAsset) return std::nullopt;
    return ctx.checkAsset(j.get<std::string>());
  }
  // Keeps the path alone; nothing is loaded here.
  static void read(const Json& j, AssetPath& a, LoadContext&) { a.path = j.get<std::string>(); }
  static Json write(const AssetPath& a, const SaveContext&) { return a.path; }
};

template <>
struct FieldTraits<TemplateRef> {
  static std::string kind() { return "template"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expects a template path";
    // The path is checked only when the context has a callback for it; otherwise any string will
    // do.
    return ctx.checkTemplate ? ctx.checkTemplate(j.get<std::string>()) : std::nullopt;
  }
  static void read(const Json& j, TemplateRef& t, LoadContext& ctx) {
    // Reset before the null test, so that null also drops a template held from before.
    t = {};
    if (j.is_null()) return;
    t.path = j.get<std::string>();
    // Without a loader the path is still kept, so the field can be written back even though
    // `asset` was not filled.
    if (ctx.loadTemplate) t.asset = ctx.loadTemplate(t.path);
  }
  // An empty path becomes null, which check accepts and read turns back into an empty reference.
  static Json write(const TemplateRef& t, const SaveContext&) { return t.path.empty() ? Json() : Json(t.path); }
};

template <class T>
struct FieldTraits<SettingsRef<T>> {
  // Stored when the field is registered, so the settings type T has to be registered before a
  // field that refers to it for its name to appear here.
  static std::string kind() { return "settings " + registeredName(typeid(T)); }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return "expects a settings asset path";
    // The registered name of T goes along with the path, so the callback can compare it with the
    // type the file holds. It is looked up at each check, not taken from the stored kind.
    return ctx.checkSettings ? ctx.checkSettings(j.get<std::string>(), registeredName(typeid(T))) : std::nullopt;
  }
  static void read(const Json& j, SettingsRef<T>& s, LoadContext& ctx) {
    s = {};
    if (j.is_null()) return;
    s.path = j.get<std::string>();
    // static_pointer_cast doesn't test the type. The cast is right only if the file holds a T,
    // which is what the type name passed to checkSettings is for.
    if (ctx.loadSettings) s.asset = std::static_pointer_cast<T>(ctx.loadSettings(s.path));
  }
  static Json write(const SettingsRef<T>& s, const SaveContext&) { return s.path.empty() ? Json() : Json(s.path); }
};

// References: {"ref": "objectId"} or, for a component, {"ref": "objectId", "component": "Type"}
// (without "component" the first component of the wanted class is taken). null is empty.
std::optional<std::string> checkObjectRef(const Json& j, const CheckContext& ctx);
GameObject* resolveObjectRef(const Json& j, const LoadContext& ctx);
Json writeObjectRef(const GameObject* target, const SaveContext& ctx);
std::optional<std::string> checkComponentRef(const Json& j, const CheckContext& ctx, bool (*isWanted)(const Component*),
                                             const std::string& wantedName);
// The wanted class comes in as a predicate, so one ordinary function can serve every Ref<C>; the
// template below passes its own isWanted.
Component* resolveComponentRef(const Json& j, const LoadContext& ctx, bool (*isWanted)(const Component*));
Json writeComponentRef(const Component* target, const SaveContext& ctx);

template <>
struct FieldTraits<Ref<GameObject>> {
  // The words "object", "component" and "binding" in a kind matter: registration searches the text
  // for them to set refersToObjects. A list such as "list<object>" is found the same way.
  static std::string kind() { return "object"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) { return checkObjectRef(j, ctx); }
  static void read(const Json& j, Ref<GameObject>& r, LoadContext& ctx) { r = Ref<GameObject>(resolveObjectRef(j, ctx)); }
  static Json write(const Ref<GameObject>& r, const SaveContext& ctx) { return writeObjectRef(r.tryGet(), ctx); }
};

// The condition keeps this to classes derived from Component, and C must be a complete type where
// it is used.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  // A dynamic_cast, so subclasses of C count too. The check applies this to a type's prototype and
  // read applies it to live components, so both follow one rule. Null gives false.
  static bool isWanted(const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }
  static std::string name() {
    // An interface no type is registered as names what its references expect itself.
    if constexpr (requires { C::refKindName; }) return C::refKindName;
    // A class with neither refKindName nor a registered name is called "Component" in messages.
    std::string n = registeredName(typeid(C));
    return n.empty() ? "Component" : n;
  }
  static std::string kind() { return "component " + name(); }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    return checkComponentRef(j, ctx, &isWanted, name());
  }
  static void read(const Json& j, Ref<C>& r, LoadContext& ctx) {
    // The component found comes back as a Component*, so it is cast again to C. When nothing was
    // found the null passes through and the reference ends up empty.
    r = Ref<C>(dynamic_cast<C*>(resolveComponentRef(j, ctx, &isWanted)));
  }
  static Json write(const Ref<C>& r, const SaveContext& ctx) { return writeComponentRef(r.tryGet(), ctx); }
};

// {"target": {"ref": "id", "component": "Type"}, "op": "Name"}, or null for no binding. Reading
// fills the binding's call from the target type's registered operation.
std::optional<std::string> checkBinding(const Json& j, const CheckContext& ctx);
void readBinding(const Json& j, OperationBinding& b, LoadContext& ctx);
Json writeBinding(const OperationBinding& b, const SaveContext& ctx);

template <>
struct FieldTraits<OperationBinding> {
  static std::string kind() { return "binding"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) { return checkBinding(j, ctx); }
  static void read(const Json& j, OperationBinding& b, LoadContext& ctx) { readBinding(j, b, ctx); }
  static Json write(const OperationBinding& b, const SaveContext& ctx) { return writeBinding(b, ctx); }
};

// A UI event list is a list of bindings.
template <>
struct FieldTraits<UiEventList> {
  // The same text a std::vector<OperationBinding> would give, so both look alike to code that
  // reads kinds.
  static std::string kind() { return "list<binding>"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (!j.is_array()) return "expects a list";
    // A null item passes, as checkBinding takes null for no binding.
    for (size_t i = 0; i < j.size(); ++i)
      if (auto e = checkBinding(j[i], ctx)) return "item " + std::to_string(i) + ": " + *e;
    return std::nullopt;
  }
  static void read(const Json& j, UiEventList& list, LoadContext& ctx) {
    // Replaces the list's bindings. Null items are dropped, so a list of one null and one binding
    // loads as a single binding.
    list.bindings.clear();
    for (const Json& e : j) {
      if (e.is_null()) continue;
      OperationBinding b;
      readBinding(e, b, ctx);
      list.add(std::move(b));
    }
  }
  static Json write(const UiEventList& list, const SaveContext& ctx) {
    Json out = Json::array();
    for (auto& b : list.bindings) {
      // Unset bindings come back as null and are left out, so the saved list can be shorter than
      // the one in memory.
      Json one = writeBinding(b, ctx);
      if (!one.is_null()) out.push_back(std::move(one));
    }
    return out;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  // Nests for lists of lists: "list<list<int>>".
  static std::string kind() { return "list<" + FieldTraits<T>::kind() + ">"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (!j.is_array()) return "expects a list";
    // Stops at the first bad item. Nested lists add one prefix per level, as in "item 2: item 0:
    // expects an int".
    for (size_t i = 0; i < j.size(); ++i)
      if (auto e = FieldTraits<T>::check(j[i], ctx)) return "item " + std::to_string(i) + ": " + *e;
    return std::nullopt;
  }
  static void read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    v.clear();
    for (const Json& e : j) {
      T item{};  // not read in place: std::vector<bool> has no item references
      FieldTraits<T>::read(e, item, ctx);
      v.push_back(std::move(item));
    }
  }
  static Json write(const std::vector<T>& v, const SaveContext& ctx) {
    Json out = Json::array();
    // Null items are kept here, unlike in UiEventList, so the item count and positions survive a
    // save. For std::vector<bool>, e binds to a temporary bool.
    for (const T& e : v) out.push_back(FieldTraits<T>::write(e, ctx));
    return out;
  }
};

}  // namespace tl::data
