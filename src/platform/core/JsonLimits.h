#pragma once
// Limits for JSON read from files. Nesting: the parser itself does not recurse, but building a
// document (an ordered object copies its entries when it grows) and much that walks one does, so
// a text nested deeper than any real document is refused while it is parsed, before any
// document of it exists (`findTooDeep`). Numbers: a float in level data or an asset is finite and
// within the float range.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A whole number from `lo` to `hi`, whatever type the parser gave it: a number above the signed
// 64-bit range arrives unsigned and must not be read as a (wrapped, negative) signed one.
template <class Json>
bool isWholeNumberIn(const Json& j, long long lo, long long hi) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    const unsigned long long u = j.template get<unsigned long long>();
    return hi >= 0 && u <= static_cast<unsigned long long>(hi) && (lo <= 0 || u >= static_cast<unsigned long long>(lo));
  }
  const long long v = j.template get<long long>();
  return v >= lo && v <= hi;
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

// Parse events only, no document: stops at the first array or object that lies deeper than
// `maxDepth` and keeps the way down to it ("objects", "[0]", "fields", "a", "[0]", ...).
template <class Json>
class JsonDepthProbe : public nlohmann::json_sax<Json> {
 public:
  using Base = nlohmann::json_sax<Json>;
  explicit JsonDepthProbe(int maxDepth) : maxDepth_(maxDepth) {}

  bool tooDeep() const { return tooDeep_; }
  // Labels of the way down: ".key" for a member, "[i]" for an element.
  const std::vector<std::string>& labels() const { return labels_; }

  bool null() override { return scalar(); }
  bool boolean(bool) override { return scalar(); }
  bool number_integer(typename Base::number_integer_t) override { return scalar(); }
  bool number_unsigned(typename Base::number_unsigned_t) override { return scalar(); }
  bool number_float(typename Base::number_float_t, const typename Base::string_t&) override { return scalar(); }
  bool string(typename Base::string_t&) override { return scalar(); }
  bool binary(typename Base::binary_t&) override { return scalar(); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool key(typename Base::string_t& k) override {
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool array;
    size_t next = 0;  // index of the next element of an array
    std::string key;  // the member being read of an object
  };
  bool scalar() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    return true;
  }
  bool open(bool array) {
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      tooDeep_ = true;
      // An open array's `next` still counts the element being read.
      for (size_t i = 0; i < frames_.size(); ++i) labels_.push_back(labelAt(i));
      return false;
    }
    frames_.push_back({array, 0, std::string()});
    return true;
  }
  std::string labelAt(size_t i) const {
    const Frame& f = frames_[i];
    return f.array ? "[" + std::to_string(f.next) + "]" : "." + f.key;
  }
  bool close() {
    frames_.pop_back();
    return scalar();
  }

  int maxDepth_;
  bool tooDeep_ = false;
  std::vector<Frame> frames_;
  std::vector<std::string> labels_;
};

// Where `text` first nests deeper than `maxDepth` arrays and objects ("objects[0].fields.a[0]",
// shortened in the middle when long), or nothing; also nothing for text that is not JSON before
// that point (the real parse reports it). Builds no document.
template <class Json = nlohmann::json, class Text>
std::optional<std::string> findTooDeep(const Text& text, int maxDepth = kMaxJsonDepth) {
  JsonDepthProbe<Json> probe(maxDepth);
  Json::sax_parse(text, &probe);
  if (!probe.tooDeep()) return std::nullopt;
  return JsonTrail<Json>::joinLabels(probe.labels());
}

// Parses `text` keeping arrays and objects only down to `maxDepth + 1` levels: the document of a
// text that is too deep, cut short so that it can be walked (`deepestTrail` finds the cut).
// Discarded (see `is_discarded`) when the text is not JSON.
template <class Json, class Text>
Json parseCutAtDepth(const Text& text, int maxDepth = kMaxJsonDepth) {
  typename Json::parser_callback_t keep = [maxDepth](int depth, nlohmann::json::parse_event_t event, Json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    return !opens || depth <= maxDepth;
  };
  return Json::parse(text, keep, false);
}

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
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (auto deep = findTooDeep(text))
    throw std::runtime_error(file.string() + ": " + *deep + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                             " arrays and objects");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
  }
  return doc;
}

}  // namespace tl
