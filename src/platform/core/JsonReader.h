#pragma once
// Reading small JSON asset files with errors that name the file and the field:
// "content/sounds/gunshot.json: layers[1].wave: unknown wave 'sinus'".
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/MathUtil.h"

namespace tl {

class JsonReader {
 public:
  // Reads and parses `path`; throws EngineError naming the file when it cannot.
  static JsonReader open(const std::string& path);
  JsonReader(std::string file, nlohmann::json value, std::string where = "");

  const std::string& file() const { return *file_; }
  const std::string& where() const { return where_; }
  const nlohmann::json& json() const { return *value_; }

  bool has(const std::string& key) const;
  // A required member / array element.
  JsonReader operator[](const std::string& key) const;
  JsonReader operator[](size_t index) const;
  // Array length; fails when this is not an array.
  size_t size() const;
  bool isObject() const { return value_->is_object(); }
  bool isString() const { return value_->is_string(); }

  float asFloat() const;
  int asInt() const;
  bool asBool() const;
  std::string asString() const;
  Vec3 asVec3() const;
  Vec2 asVec2() const;

  // Optional members with a default.
  float getFloat(const std::string& key, float fallback) const;
  int getInt(const std::string& key, int fallback) const;
  bool getBool(const std::string& key, bool fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;

  // Member names of an object, sorted by name.
  std::vector<std::string> keys() const;

  [[noreturn]] void fail(const std::string& message) const;

 private:
  JsonReader(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> root,
             const nlohmann::json* value, std::string where);
  std::string child(const std::string& key) const;

  std::shared_ptr<const std::string> file_;
  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* value_;
  std::string where_;
};

}  // namespace tl
