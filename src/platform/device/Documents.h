#pragma once
// Documents the game asks to show the player (the privacy text): the front end shows the last
// one asked for in a panel of its own; headless runs only log the request. Paths are relative to
// the content folder.
#include <optional>
#include <string>

namespace tl {

class Documents {
 public:
  void open(const std::string& contentPath);
  // The document waiting to be shown, taken once.
  std::optional<std::string> take();
  const std::optional<std::string>& lastOpened() const { return last_; }
  int openCount() const { return count_; }

 private:
  std::optional<std::string> pending_;
  std::optional<std::string> last_;
  int count_ = 0;
};

// The process-wide document requests.
Documents& documents();

}  // namespace tl
