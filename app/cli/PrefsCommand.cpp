// turfline prefs list|get KEY|set KEY int|float VALUE [--data-dir DIR]
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "Commands.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"

namespace cli {
namespace {

constexpr const char* kUsage = "prefs: usage: turfline prefs list|get KEY|set KEY int|float VALUE [--data-dir DIR]";

void printEntry(const tl::PrefEntry& e) {
  std::printf("%s %s %s\n", e.key.c_str(), tl::prefTypeName(e.value.type), tl::prefValueText(e.value).c_str());
}

int setValue(tl::PrefsStore& store, const std::string& key, const std::string& type, const std::string& text) {
  if (type == "int") {
    long long v = toInt(text, "prefs set " + key + " int");
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      throw std::invalid_argument("prefs set " + key + " int: " + text + " does not fit a 32-bit integer");
    store.setInt(key, static_cast<int32_t>(v));
  } else if (type == "float") {
    double v = toNumber(text, "prefs set " + key + " float");
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      throw std::invalid_argument("prefs set " + key + " float: " + text + " is not a finite float");
    store.setFloat(key, static_cast<float>(v));
  } else {
    throw std::invalid_argument("prefs set " + key + ": the type must be int or float, got '" + type + "'");
  }
  if (!store.flush()) {
    std::fprintf(stderr, "turfline: prefs set %s: the value could not be written\n", key.c_str());
    return 1;
  }
  printEntry({key, *store.find(key)});
  return 0;
}

}  // namespace

int prefsCommand(const Args& args) {
  auto unknown = args.unknown({}, {"--data-dir"});
  if (!unknown.empty()) throw std::invalid_argument("prefs: unknown option " + unknown.front());
  const auto& words = args.words();
  if (words.empty()) throw std::invalid_argument(kUsage);
  const std::string& action = words[0];
  size_t expected = action == "list" ? 1 : action == "get" ? 2 : action == "set" ? 4 : 0;
  if (expected == 0 || words.size() != expected) throw std::invalid_argument(kUsage);

  auto store = tl::PrefsStore::openIn(tl::resolveDataDir(args.value("--data-dir")));
  if (action == "list") {
    for (const auto& e : store->entries()) printEntry(e);
    return 0;
  }
  if (action == "get") {
    auto value = store->find(words[1]);
    if (!value) {
      std::fprintf(stderr, "turfline: prefs get: no value saved under '%s'\n", words[1].c_str());
      return 1;
    }
    std::printf("%s %s\n", tl::prefTypeName(value->type), tl::prefValueText(*value).c_str());
    return 0;
  }
  return setValue(*store, words[1], words[2], words[3]);
}

}  // namespace cli
