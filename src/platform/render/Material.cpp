/*
 * Reads material properties with zero defaults, copies materials, and builds them from JSON. A
 * load resolves the path to a cache key, returns the cached material if there is one, and
 * otherwise parses the file, validates it field by field and stores the result. Bad input throws
 * with the source and field in the message, so a half-filled material is never returned or cached.
 */
#include "platform/render/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/JsonLimits.h"
#include "platform/scene/Engine.h"

namespace tl {

Color PropertyTable::getColor(const std::string& name) const {
  Vec4 v = getVector(name);
  return {v.x, v.y, v.z, v.w};
}

Vec4 PropertyTable::getVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vec4(0.0f) : it->second;
}

float PropertyTable::getFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<Material> Material::clone(const std::string& newName) const {
  // The copy constructor takes the property maps, keywords and asset path by value, so later
  // changes to either material leave the other alone. The copy does not enter the load cache.
  auto copy = std::make_shared<Material>(*this);
  copy->name = newName;
  return copy;
}

namespace materials {

namespace {
using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw std::runtime_error(where + ": " + what); }

// Components the array leaves out keep their defaults: with minSize 3 and defaultW 1, [1, 0, 0]
// becomes (1, 0, 0, 1), an opaque colour. Fewer than minSize or more than 4 numbers is an error.
Vec4 readVector(const json& v, const std::string& where, int minSize, float defaultW) {
  if (!v.is_array() || static_cast<int>(v.size()) < minSize || v.size() > 4) fail(where, "expected " + std::to_string(minSize) + " to 4 numbers");
  Vec4 out(0, 0, 0, defaultW);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!isDataFloat(v[i])) fail(where, "expected finite numbers within the float range");
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return out;
}

std::map<std::string, MaterialPtr>& cache() {
  static std::map<std::string, MaterialPtr> loaded;
  return loaded;
}
}  // namespace

MaterialPtr fromJson(const json& doc, const std::string& source, const std::string& defaultName) {
  if (!doc.is_object()) fail(source, "expected a material object");
  static const std::set<std::string> known{"name", "shader", "color", "floats", "colors", "vectors", "keywords", "texture", "textureOffset", "textureScale"};
  // Rejecting unknown keys turns a misspelt field into an error instead of a silently ignored
  // setting.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!known.count(it.key())) fail(source + ": " + it.key(), "unknown field");
  auto text = [&](const char* field, const std::string& fallback) {
    // Only an absent field takes the fallback; one that is present but null fails the text check.
    if (!doc.contains(field)) return fallback;
    if (!doc[field].is_string()) fail(source + ": " + field, "expected text");
    return doc[field].get<std::string>();
  };
  auto m = std::make_shared<Material>(text("name", defaultName), text("shader", "Lit"));
  m->texture = text("texture", "");
  if (doc.contains("color")) {
    Vec4 c = readVector(doc["color"], source + ": color", 3, 1);
    m->setColor(Color(c.x, c.y, c.z, c.w));
  }
  // Vec2 keeps the first two numbers, so [2, 3, 9] gives (2, 3).
  if (doc.contains("textureOffset")) m->textureOffset = Vec2(readVector(doc["textureOffset"], source + ": textureOffset", 2, 0));
  if (doc.contains("textureScale")) m->textureScale = Vec2(readVector(doc["textureScale"], source + ": textureScale", 2, 0));
  auto table = [&](const char* field, auto&& each) {
    if (!doc.contains(field)) return;
    if (!doc[field].is_object()) fail(source + ": " + field, "expected an object of named values");
    for (auto it = doc[field].begin(); it != doc[field].end(); ++it) each(it.key(), it.value(), source + ": " + field + "." + it.key());
  };
  table("floats", [&](const std::string& k, const json& v, const std::string& where) {
    if (!isDataFloat(v)) fail(where, "expected a finite number within the float range");
    m->setFloat(k, v.get<float>());
  });
  table("colors", [&](const std::string& k, const json& v, const std::string& where) {
    Vec4 c = readVector(v, where, 3, 1);
    m->setColor(k, Color(c.x, c.y, c.z, c.w));
  });
  // Colours and vectors share one map, so the order of these steps decides: a name under "vectors"
  // replaces the same name under "colors", and either can replace the main colour set from
  // "color".
  table("vectors", [&](const std::string& k, const json& v, const std::string& where) { m->setVector(k, readVector(v, where, 2, 0)); });
  if (doc.contains("keywords")) {
    const json& k = doc["keywords"];
    if (!k.is_array()) fail(source + ": keywords", "expected a list of names");
    for (size_t i = 0; i < k.size(); ++i) {
      if (!k[i].is_string()) fail(source + ": keywords[" + std::to_string(i) + "]", "expected a name");
      m->enableKeyword(k[i].get<std::string>());
    }
  }
  return m;
}

MaterialPtr load(const std::filesystem::path& file) {
  statics::registerReset("materials", [] { cache().clear(); });
  std::error_code ec;
  // Different spellings of one path resolve to the same key and so share one material; if
  // resolving fails, the path as given is the key.
  std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
  if (ec) key = file;
  if (auto it = cache().find(key.string()); it != cache().end()) return it->second;
  json doc = readJsonFile(file, "material");
  MaterialPtr m = fromJson(doc, file.string(), file.stem().string());
  cache()[key.string()] = m;
  return m;
}

}  // namespace materials
}  // namespace tl
