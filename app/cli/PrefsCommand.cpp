// turfline prefs list|get KEY|set KEY int|float VALUE|reset [--data-dir DIR]
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "Commands.h"
#include "game/HeadlessRunner.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefsStore.h"

namespace cli {
namespace {

void printEntry(const tl::PrefEntry& e) {
  std::printf("%s %s %s\n", e.key.c_str(), tl::prefTypeName(e.value.type), tl::prefValueText(e.value).c_str());
}

// Never returns, so parseValue can go on after a call to it as if the value were good.
[[noreturn]] void refuse(const std::string& message) { throw game::RunRequestError("prefs set " + message); }

// Any type but "int" is read as a float; the command line has already limited the type to those
// two.
tl::PrefValue parseValue(const std::string& key, const std::string& type, const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (type == "int") {
    long long v = 0;
    auto [at, ec] = std::from_chars(begin, end, v);
    // Two ways to be too big: 2147483648 fits a long long but not 32 bits, while a 30-digit number
    // already fails in from_chars.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && at == end &&
         (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())))
      refuse(key + " int: " + text + " does not fit a 32-bit integer");
    if (ec != std::errc() || at != end) refuse(key + " int: expects an integer, got '" + text + "'");
    return tl::PrefValue::ofInt(static_cast<int32_t>(v));
  }
  double v = 0;
  auto [at, ec] = std::from_chars(begin, end, v);
  // An out-of-range number is let through here so that the next test can refuse it with the
  // fitting message; "1.5x" stops at the x and is refused as no number.
  if ((ec != std::errc() && ec != std::errc::result_out_of_range) || at != end)
    refuse(key + " float: expects a number, got '" + text + "'");
  // "inf" and "nan" parse without error, and 1e39 is a good double but beyond the largest float,
  // so each is refused before the cast.
  if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    refuse(key + " float: " + text + " is not a finite float");
  return tl::PrefValue::ofFloat(static_cast<float>(v));
}

}  // namespace

int prefsCommand(const PrefsArgs& args) {
  // A bad value is refused before the saved state is opened.
  std::optional<tl::PrefValue> toSet;
  // Filled for "set" only, the one action that gets as far as dereferencing it at the end.
  if (args.action == "set") toSet = parseValue(args.key, args.type, args.value);

  tl::PrefsStore& store = tl::openPrefs(tl::resolveDataDir(args.dataDir));
  if (args.action == "list") {
    for (const auto& e : store.entries()) printEntry(e);
    return 0;
  }
  if (args.action == "reset") {
    // Counted before clear(), since afterwards there would be nothing left to count.
    const size_t count = store.entries().size();
    if (!store.clear()) {
      std::fprintf(stderr, "turfline: prefs reset: nothing was removed: %s\n", store.lastError().c_str());
      return 1;
    }
    std::printf("turfline: prefs reset: %zu saved value(s) removed from %s\n", count,
                store.file() ? store.file()->c_str() : "memory");
    return 0;
  }
  if (args.action == "get") {
    auto value = store.find(args.key);
    if (!value) {
      std::fprintf(stderr, "turfline: prefs get: no value saved under '%s'\n", args.key.c_str());
      return 1;
    }
    std::printf("%s %s\n", tl::prefTypeName(value->type), tl::prefValueText(*value).c_str());
    return 0;
  }
  if (toSet->type == tl::PrefType::Int) store.setInt(args.key, toSet->i);
  else store.setFloat(args.key, toSet->f);
  // The setters report nothing here, so success is known only once flush() has written the value.
  if (!store.flush()) {
    std::fprintf(stderr, "turfline: prefs set %s: not written, the saved state keeps its old value: %s\n",
                 args.key.c_str(), store.lastError().c_str());
    tl::closePrefs();
    return 1;
  }
  // Prints what the store now holds, not the text that was typed.
  printEntry({args.key, *store.find(args.key)});
  return 0;
}

}  // namespace cli
