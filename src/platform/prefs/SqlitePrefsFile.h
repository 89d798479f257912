#pragma once
// The saved-state file: one SQLite database in WAL mode with synchronous NORMAL, so that every
// committed write survives the process being killed. A file that SQLite reports corrupt, that is
// not a database, or that fails its integrity check is moved aside under a timestamped name and a
// fresh file takes its place; a busy or locked file is waited for and never moved.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tl {

class SqlitePrefsFile {
 public:
  enum class WriteResult { Written, Failed, Corrupt };

  // Opens (or creates) the file; throws EngineError naming the file when it cannot be opened or
  // stays locked longer than the wait. `loaded` receives every stored value.
  // `busyWaitMs` is how long a busy or locked file is waited for.
  SqlitePrefsFile(std::filesystem::path file, std::vector<PrefEntry>& loaded, int busyWaitMs = kBusyWaitMs);
  ~SqlitePrefsFile();
  SqlitePrefsFile(const SqlitePrefsFile&) = delete;
  SqlitePrefsFile& operator=(const SqlitePrefsFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Where a corrupt file was moved when this one was opened, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  // Commits one value (its own transaction). On failure `error` says why.
  WriteResult write(const std::string& key, const PrefValue& value, std::string& error);
  // Commits many values in one transaction.
  WriteResult writeAll(const std::vector<PrefEntry>& entries, std::string& error);
  // Moves the current file aside as corrupt and starts an empty one (used when a write finds
  // the file damaged while the game runs).
  void replaceCorrupt(const std::string& reason);

  static constexpr int kBusyWaitMs = 5000;

 private:
  bool tryOpen(std::vector<PrefEntry>& loaded, std::string& corruptReason);
  void close();
  void moveAside(const std::string& reason);
  int exec(const char* sql);
  std::string lastError() const;

  std::filesystem::path path_;
  int busyWaitMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::optional<std::filesystem::path> movedAside_;
};

}  // namespace tl
