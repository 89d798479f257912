#pragma once
// The saved-state store: 32-bit integers and floats by case-sensitive key. Reads are served from
// memory; a write that changes a value is committed to the file before the call returns (so it
// survives the process being killed), and a write of the value already stored does no I/O.
// A key holds one type at a time: reading it as the other type gives the reader's default, and
// writing the other type replaces it. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/SqlitePrefsFile.h"

namespace tl {

class PrefsStore {
 public:
  // An empty store kept in memory only (tests, tools that do not care).
  PrefsStore();
  // The store in `dataDir` (created when missing). Throws EngineError naming the path when the
  // directory or the file cannot be used.
  // A busy or locked file is waited for `busyWaitMs` on opening and `writeWaitMs` on every
  // write: a write that finds it locked keeps its value in memory (see retryUnwritten).
  static std::unique_ptr<PrefsStore> openIn(const std::filesystem::path& dataDir, int busyWaitMs = 5000,
                                            int writeWaitMs = 50);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int32_t getInt(const std::string& key, int32_t defaultValue) const;
  float getFloat(const std::string& key, float defaultValue) const;
  void setInt(const std::string& key, int32_t value);
  void setFloat(const std::string& key, float value);

  // Forgets every value, in memory and in the file (a reset of progress). False, with
  // lastError() saying why, when the file refused: then nothing is forgotten.
  bool clear();

  // For tools and dumps: the stored value, if any, and every value sorted by key.
  std::optional<PrefValue> find(const std::string& key) const;
  std::vector<PrefEntry> entries() const;

  // The file behind the store, or nothing for a store in memory.
  std::optional<std::filesystem::path> file() const;
  // Where a damaged file was moved when the store was opened, if it was.
  std::optional<std::filesystem::path> movedAside() const;

  // Retries the writes the file refused (locked too long, disk full, ...). True when every value
  // is in the file. Changed writes retry on their own; call this on pause and quit.
  bool flush();
  size_t unwrittenCount() const { return unwritten_.size(); }
  // Called once a frame by the game loop: while values are only in memory, tries them again
  // every `kRetryFrames` frames (each try waits at most the write wait).
  void retryUnwritten();
  static constexpr int kRetryFrames = 30;
  // Why the last write failed ("" when none has).
  const std::string& lastError() const { return lastError_; }
  // A last flush before the store goes away; false, with `problem` saying what was not written
  // and why, when some values are only in memory. Logs nothing.
  bool close(std::string* problem = nullptr);

 private:
  void set(const std::string& key, const PrefValue& value);
  void persist(const std::string& key, const PrefValue& value);
  void rewriteAllAfterCorruption(const std::string& reason);
  // One transaction of every value not yet in the file; logs a failure.
  SqlitePrefsFile::WriteResult writeUnwritten(std::string& error);
  void noteFailure(const std::string& error);

  std::unordered_map<std::string, PrefValue> values_;
  std::unique_ptr<SqlitePrefsFile> file_;
  std::set<std::string> unwritten_;
  bool failing_ = false;
  int framesToRetry_ = 0;
  bool quiet_ = false;  // closing: nothing is logged
  std::string lastError_;
};

// The process-wide store the game reads and writes. Until the app opens one in its data directory
// it is an empty store in memory.
PrefsStore& prefs();
// Replaces the current store with the one in `dataDir` (the old one is flushed first).
PrefsStore& openPrefs(const std::filesystem::path& dataDir);
// Writes what the current store still holds and puts an empty store in memory in its place, so
// that nothing is left to write when the process ends. False, with `problem` filled in, when some
// values could not be written. Call it before main returns.
bool closePrefs(std::string* problem = nullptr);
// Replaces the current store with a fresh, empty store in memory.
PrefsStore& useInMemoryPrefs();

}  // namespace tl
