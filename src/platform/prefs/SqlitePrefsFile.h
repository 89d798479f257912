#pragma once
// The saved-state file: one SQLite database in WAL mode with synchronous NORMAL, so that every
// committed write survives the process being killed. A file that SQLite reports corrupt, that is
// not a database, or that fails its integrity check is moved aside under a timestamped name and a
// fresh file takes its place; a busy or locked file is waited for and never moved.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tl {

// Which file a path named when it was opened (device and inode).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class SqlitePrefsFile {
 public:
  enum class WriteResult { Written, Failed, Corrupt };

  // Opens (or creates) the file; throws EngineError naming the file when it cannot be opened or
  // stays locked longer than the wait. `loaded` receives every stored value.
  // `busyWaitMs` is how long a busy or locked file is waited for on opening, `writeWaitMs` on
  // every write once it is open.
  SqlitePrefsFile(std::filesystem::path file, std::vector<PrefEntry>& loaded, int busyWaitMs = kBusyWaitMs,
                  int writeWaitMs = kWriteWaitMs);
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
  // Deletes every value in one transaction.
  WriteResult removeAll(std::string& error);
  // A write found the file damaged while the game runs: moves it aside and starts an empty one,
  // unless another process has done so already (then its fresh file is used; returns false).
  bool replaceCorrupt(const std::string& reason);

  static constexpr int kBusyWaitMs = 5000;
  // A write that finds the file locked gives up this soon, so the game never stalls on it; the
  // store keeps the value and tries again.
  static constexpr int kWriteWaitMs = 50;

 private:
  class SidecarLock;
  bool tryOpen(std::vector<PrefEntry>& loaded, std::string& corruptReason);
  void createWhole();
  void close();
  // Moves the file aside only while it is still the one found damaged (`damaged`).
  void moveAside(const std::string& reason, const std::optional<FileIdentity>& damaged);
  // The real cause of a failure SQLite reports (read-only folder or file, full disk, ...);
  // otherwise "<step> failed: <message>".
  std::string causeOf(int rc, const std::string& message, int systemErrno, const std::string& step = "") const;
  int exec(const char* sql);
  std::string lastError() const;

  std::filesystem::path path_;
  int busyWaitMs_;
  int writeWaitMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::optional<std::filesystem::path> movedAside_;
  std::optional<FileIdentity> opened_;  // the file this connection is on
};

}  // namespace tl
