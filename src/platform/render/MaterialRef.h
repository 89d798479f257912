#pragma once
// A material named in level data by its file under materials/ and loaded with the scene: the
// field holds the path it was named by and the shared material. "" is none. The content check
// reports a path that is missing or does not load, naming the file, the object and the field.
#include <string>

#include "platform/data/Registry.h"
#include "platform/render/Material.h"

namespace tl {

struct MaterialRef {
  std::string path;
  MaterialPtr material;
  explicit operator bool() const { return material != nullptr; }
  Material* operator->() const { return material.get(); }
  Material& operator*() const { return *material; }
  Material* get() const { return material.get(); }
  operator const MaterialPtr&() const { return material; }
};

}  // namespace tl

namespace tl::data {

template <>
struct FieldTraits<MaterialRef> {
  static std::string kind() { return "asset material"; }
  static std::optional<std::string> check(const Json& j, const CheckContext& ctx) {
    if (!j.is_string()) return "expects an asset path";
    return checkAssetOfKind("material", j.get<std::string>(), ctx);
  }
  static void read(const Json& j, MaterialRef& m, LoadContext& ctx) {
    m.path = j.get<std::string>();
    m.material = m.path.empty() ? nullptr : materials::load(resolveAsset(ctx.contentDir, m.path));
  }
  static Json write(const MaterialRef& m, const SaveContext&) { return m.path; }
};

}  // namespace tl::data
