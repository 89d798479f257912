/*
 * Keeps the raw argument list and answers queries by scanning it. Options are not declared
 * beforehand, so the constructor separates bare words by the "--" prefix alone.
 */
#include "Args.h"

#include <stdexcept>

namespace cli {

Args::Args(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) all_.emplace_back(argv[i]);
  for (size_t i = 0; i < all_.size(); ++i) {
    if (all_[i].rfind("--", 0) == 0) {
      // The token after an option is taken as its value unless it starts with "--": "run --level 3
      // extra" leaves the words "run" and "extra".
      if (i + 1 < all_.size() && all_[i + 1].rfind("--", 0) != 0) ++i;
      continue;
    }
    words_.push_back(all_[i]);
  }
}

bool Args::has(const std::string& flag) const {
  for (const auto& a : all_)
    if (a == flag) return true;
  return false;
}

std::optional<std::string> Args::value(const std::string& flag) const {
  // The first occurrence wins. The i + 1 bound gives no value for a flag in last place and holds
  // for an empty list.
  for (size_t i = 0; i + 1 < all_.size(); ++i)
    if (all_[i] == flag) return all_[i + 1];
  return std::nullopt;
}

std::vector<std::string> Args::unknown(const std::vector<std::string>& flags, const std::vector<std::string>& valued) const {
  std::vector<std::string> out;
  for (size_t i = 0; i < all_.size(); ++i) {
    const auto& a = all_[i];
    if (a.rfind("--", 0) != 0) continue;
    bool known = false;
    for (const auto& f : flags) known = known || f == a;
    for (const auto& f : valued) known = known || f == a;
    if (!known) out.push_back(a);
  }
  return out;
}

long long toInt(const std::string& text, const std::string& option) {
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // std::stoll stops at the first character it cannot use, so "12x" has used 2 of 3 and is
  // refused. Empty text needs its own test, since 0 equals its size.
  if (used != text.size() || text.empty()) throw std::invalid_argument(option + " expects an integer, got '" + text + "'");
  return v;
}

double toNumber(const std::string& text, const std::string& option) {
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || text.empty()) throw std::invalid_argument(option + " expects a number, got '" + text + "'");
  return v;
}

}  // namespace cli
