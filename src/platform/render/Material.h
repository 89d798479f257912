#pragma once
// Materials: a shader name plus named colour/vector, float and keyword properties. Materials are
// shared assets (writing to one changes it for every renderer that uses it); a renderer can ask
// for its own copies. Property blocks override properties for one renderer or one of its slots
// without touching the material.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Color.h"
#include "platform/core/MathUtil.h"

namespace tl {

// Colours and vectors share one table: a colour is a vector (r, g, b, a).
class PropertyTable {
 public:
  void setColor(const std::string& name, const Color& c) { vectors_[name] = Vec4(c.r, c.g, c.b, c.a); }
  // Unset properties read as zero.
  Color getColor(const std::string& name) const;
  void setVector(const std::string& name, const Vec4& v) { vectors_[name] = v; }
  Vec4 getVector(const std::string& name) const;
  void setFloat(const std::string& name, float v) { floats_[name] = v; }
  float getFloat(const std::string& name) const;
  bool hasVector(const std::string& name) const { return vectors_.count(name) > 0; }
  bool hasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  bool empty() const { return vectors_.empty() && floats_.empty(); }
  void clear() {
    vectors_.clear();
    floats_.clear();
  }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::map<std::string, Vec4> vectors_;
  std::map<std::string, float> floats_;
};

using MaterialPropertyBlock = PropertyTable;

class Material : public PropertyTable {
 public:
  static constexpr const char* kMainColor = "_Color";

  explicit Material(std::string name = "Material", std::string shader = "Lit")
      : name(std::move(name)), shader(std::move(shader)) {
    setColor(kMainColor, Color(1, 1, 1, 1));
  }

  std::string name;
  std::string shader;
  std::string texture;
  // The path under the content folder that level data named this material by ("" for one made in
  // code); copies keep it, so a renderer's own copies save as the asset they came from.
  std::string assetPath;
  Vec2 textureOffset{0.0f};
  Vec2 textureScale{1.0f};

  Color color() const { return getColor(kMainColor); }
  void setColor(const Color& c) { PropertyTable::setColor(kMainColor, c); }
  using PropertyTable::setColor;

  void enableKeyword(const std::string& k) { keywords_.insert(k); }
  void disableKeyword(const std::string& k) { keywords_.erase(k); }
  bool isKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // A copy with every property, under a new name.
  std::shared_ptr<Material> clone(const std::string& newName) const;

 private:
  std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

namespace materials {
// A material asset from a JSON file:
//   {"name": "House wall", "shader": "Lit", "color": [1, 1, 1, 1], "floats": {"_Metallic": 0},
//    "colors": {"_EmissionColor": [0, 0, 0]}, "vectors": {"_Center": [0, 0, 0, 0]},
//    "keywords": ["_EMISSION"], "texture": "wall.png", "textureOffset": [0, 0]}
// Every field is optional; the name defaults to the file's stem. Loading the same file again
// returns the same shared asset until a fresh engine starts. Throws std::runtime_error naming
// the file and the field on bad input.
MaterialPtr load(const std::filesystem::path& file);
MaterialPtr fromJson(const nlohmann::json& doc, const std::string& source, const std::string& defaultName);
}  // namespace materials

}  // namespace tl
