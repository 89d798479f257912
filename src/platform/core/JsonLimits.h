#pragma once
// Limits for JSON read from files. Nesting: the parser itself does not recurse, but everything
// that walks a document afterwards does, so a document nested deeper than any real one is
// refused before anything walks it. Numbers: a float in level data or an asset is finite and
// within the float range.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tl {

inline constexpr double kMaxDataFloat = 3.4e38;
inline bool isDataFloat(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDataFloat; }
template <class Json>
bool isDataFloat(const Json& j) {
  return j.is_number() && isDataFloat(j.template get<double>());
}

// Arrays and objects inside one another; the game's own files nest about 15 deep.
inline constexpr int kMaxJsonDepth = 256;

// The way from the root of a document down to the first array or object that lies deeper than
// the limit: each step is a container and how its parent names it (".children", "[3]").
template <class Json>
struct JsonTrail {
  std::vector<std::pair<const Json*, std::string>> steps;
  // "objects[0].fields.a[0][0]", shortened in the middle when long.
  std::string text() const {
    std::vector<std::string> labels;
    for (size_t i = 1; i < steps.size(); ++i) labels.push_back(steps[i].second);
    return joinLabels(labels);
  }
  static std::string joinLabels(const std::vector<std::string>& labels) {
    std::string out;
    const size_t n = labels.size();
    for (size_t i = 0; i < n; ++i) {
      if (n > 12 && i == 4) {
        out += "...(" + std::to_string(n - 8) + " more)...";
        i = n - 5;
        continue;
      }
      out += labels[i];
    }
    return !out.empty() && out[0] == '.' ? out.substr(1) : out;
  }
};

// Where `doc` first nests deeper than `maxDepth` arrays and objects, or nothing. Walks without
// recursion. For any nlohmann JSON type.
template <class Json>
std::optional<JsonTrail<Json>> deepestTrail(const Json& doc, int maxDepth = kMaxJsonDepth) {
  if (!doc.is_structured()) return std::nullopt;
  struct Frame {
    const Json* value;
    typename Json::const_iterator next;
    size_t index;
    std::string label;  // how the parent names this value
  };
  std::vector<Frame> stack;
  stack.push_back({&doc, doc.cbegin(), 0, ""});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.value->cend()) {
      stack.pop_back();
      continue;
    }
    const Json& child = *top.next;
    std::string label = top.value->is_object() ? "." + top.next.key() : "[" + std::to_string(top.index) + "]";
    ++top.next;
    ++top.index;
    if (!child.is_structured()) continue;
    if (static_cast<int>(stack.size()) >= maxDepth) {
      JsonTrail<Json> trail;
      for (auto& f : stack) trail.steps.emplace_back(f.value, f.label);
      trail.steps.emplace_back(&child, label);
      return trail;
    }
    stack.push_back({&child, child.cbegin(), 0, std::move(label)});
  }
  return std::nullopt;
}

template <class Json>
std::optional<std::string> tooDeep(const Json& doc, int maxDepth = kMaxJsonDepth) {
  auto trail = deepestTrail(doc, maxDepth);
  if (!trail) return std::nullopt;
  return trail->text();
}

// Reads and parses a JSON file of the given kind ("material", "input script", ...). Throws
// std::runtime_error naming the file when it is not a file, cannot be read, is not JSON (numbers
// too large for any type included) or nests too deep.
inline nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& kind) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
    throw std::runtime_error(file.string() + ": the " + kind + " is not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open the " + kind);
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
  }
  if (auto deep = tooDeep(doc))
    throw std::runtime_error(file.string() + ": " + *deep + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                             " arrays and objects");
  return doc;
}

}  // namespace tl
