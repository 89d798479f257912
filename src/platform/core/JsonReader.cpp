/*
 * Loads a JSON file and walks it with small reader objects, so that an error can name both the
 * file and the field. open refuses text that nests too deep, parses the rest and returns a reader
 * at the root. Each step down by key or index makes a new reader that shares the document and
 * extends the path, and the as methods check a value before converting it.
 */
#include "platform/core/JsonReader.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/core/JsonLimits.h"

namespace tl {

JsonReader JsonReader::open(const std::string& path) {
  std::error_code ec;
  // Some platforms open a directory as a stream without an error, so it is refused here; a missing
  // path passes and fails at the open below.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
    throw EngineError(path + ": not a file");
  std::ifstream in(path);
  if (!in) throw EngineError(path + ": cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  if (auto deep = findTooDeep(text.str()))
    throw EngineError(path + ": " + *deep + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                      " arrays and objects");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    // Malformed text, and numbers too large for any type ("1e400").
    throw EngineError(path + ": not valid JSON (" + e.what() + ")");
  }
  return JsonReader(path, std::move(doc));
}

JsonReader::JsonReader(std::string file, nlohmann::json value, std::string where)
    : file_(std::make_shared<const std::string>(std::move(file))),
      root_(std::make_shared<const nlohmann::json>(std::move(value))),
      value_(root_.get()),
      where_(std::move(where)) {}

// Used for steps down: `value` must lie inside `root`, because sharing the root is what keeps that
// raw pointer valid after the parent reader is gone.
JsonReader::JsonReader(std::shared_ptr<const std::string> file, std::shared_ptr<const nlohmann::json> root,
                       const nlohmann::json* value, std::string where)
    : file_(std::move(file)), root_(std::move(root)), value_(value), where_(std::move(where)) {}

// Callers use the value straight after their check, so this must not return.
void JsonReader::fail(const std::string& message) const {
  throw EngineError(*file_ + ": " + (where_.empty() ? "" : where_ + ": ") + message);
}

std::string JsonReader::child(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

bool JsonReader::has(const std::string& key) const { return value_->is_object() && value_->contains(key); }

JsonReader JsonReader::operator[](const std::string& key) const {
  if (!value_->is_object()) fail("expected an object");
  auto it = value_->find(key);
  // The temporary reader only carries the longer path: key "wave" under layers[1] reports
  // "layers[1].wave: missing".
  if (it == value_->end()) JsonReader(file_, root_, value_, child(key)).fail("missing");
  return JsonReader(file_, root_, &*it, child(key));
}

JsonReader JsonReader::operator[](size_t index) const {
  if (!value_->is_array()) fail("expected an array");
  std::string at = where_ + "[" + std::to_string(index) + "]";
  if (index >= value_->size()) JsonReader(file_, root_, value_, at).fail("missing");
  return JsonReader(file_, root_, &(*value_)[index], at);
}

size_t JsonReader::size() const {
  if (!value_->is_array()) fail("expected an array");
  return value_->size();
}

float JsonReader::asFloat() const {
  if (!value_->is_number()) fail("expected a number");
  // Checked as a double before narrowing: 1e39 is finite there but beyond a float.
  if (!isDataFloat(*value_)) fail("expected a finite number within the float range");
  return value_->get<float>();
}

int JsonReader::asInt() const {
  if (!value_->is_number_integer()) fail("expected a whole number");
  // Each kind is compared in its own type: 3000000000 arrives unsigned and fails against
  // 2147483647, and a value above the signed 64-bit range cannot wrap to a negative one that
  // passes.
  if (value_->is_number_unsigned() ? value_->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                   : value_->get<int64_t>() < std::numeric_limits<int>::min() ||
                                         value_->get<int64_t>() > std::numeric_limits<int>::max())
    fail("expected a whole number that fits 32 bits");
  return value_->get<int>();
}

bool JsonReader::asBool() const {
  if (!value_->is_boolean()) fail("expected true or false");
  return value_->get<bool>();
}

std::string JsonReader::asString() const {
  if (!value_->is_string()) fail("expected a string");
  return value_->get<std::string>();
}

Vec3 JsonReader::asVec3() const {
  if (!value_->is_array() || value_->size() != 3) fail("expected [x, y, z]");
  return {(*this)[0].asFloat(), (*this)[1].asFloat(), (*this)[2].asFloat()};
}

Vec2 JsonReader::asVec2() const {
  if (!value_->is_array() || value_->size() != 2) fail("expected [x, y]");
  return {(*this)[0].asFloat(), (*this)[1].asFloat()};
}

// The fallback covers an absent member, or a reader that is not on an object; a member that is
// present but null or of the wrong type still fails.
float JsonReader::getFloat(const std::string& key, float fallback) const {
  return has(key) ? (*this)[key].asFloat() : fallback;
}
int JsonReader::getInt(const std::string& key, int fallback) const { return has(key) ? (*this)[key].asInt() : fallback; }
bool JsonReader::getBool(const std::string& key, bool fallback) const {
  return has(key) ? (*this)[key].asBool() : fallback;
}
std::string JsonReader::getString(const std::string& key, const std::string& fallback) const {
  return has(key) ? (*this)[key].asString() : fallback;
}

std::vector<std::string> JsonReader::keys() const {
  if (!value_->is_object()) fail("expected an object");
  std::vector<std::string> out;
  for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace tl
