#pragma once
// A small command-line reader: "--name value" options and bare words.
#include <optional>
#include <string>
#include <vector>

namespace cli {

class Args {
 public:
  Args(int argc, char** argv, int first);
  bool has(const std::string& flag) const;
  std::optional<std::string> value(const std::string& flag) const;
  const std::vector<std::string>& words() const { return words_; }
  // Options that are not in `known`, for a clear error.
  std::vector<std::string> unknown(const std::vector<std::string>& flags, const std::vector<std::string>& valued) const;

 private:
  std::vector<std::string> all_;
  std::vector<std::string> words_;
};

// Parses an integer or a number; throws std::invalid_argument naming the option.
long long toInt(const std::string& text, const std::string& option);
double toNumber(const std::string& text, const std::string& option);

}  // namespace cli
