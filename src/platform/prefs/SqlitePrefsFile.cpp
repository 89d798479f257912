#include "platform/prefs/SqlitePrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace tl {
namespace {

// Corrupt leads to the file being moved aside; Busy and Other leave it where it is.
enum class Fault { None, Corrupt, Busy, Other };

constexpr const char* kNotANumber = "nan";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

Fault faultOf(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Fault::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Fault::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Fault::Busy;
    default:
      return Fault::Other;
  }
}

// A statement that finalizes itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  // Finalizing a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(s); }
};

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

// Device and inode together tell whether a path still leads to the same file: a different file
// renamed into its place has another inode. Nothing is returned when the path cannot be examined,
// which includes a missing file.
std::optional<FileIdentity> identityOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// A saved-state file of zero bytes (with no write-ahead log to recover from) is not a store that
// was never written: ours is created with its table in one step, under the sidecar lock.
bool emptyWhereAStoreShouldBe(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) != 0 || ec) return false;
  auto wal = withSuffix(file, "-wal");
  return !std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0;
}

}  // namespace

// What really went wrong when SQLite reports an I/O failure: a read-only folder or file, a full
// disk, ... rather than the step that noticed it.
std::string SqlitePrefsFile::causeOf(int rc, const std::string& message, int systemErrno, const std::string& step) const {
  namespace fs = std::filesystem;
  const fs::path dir = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  const int primary = rc & 0xff;
  // These codes only suggest a read-only place. SQLITE_CANTOPEN, for one, has other causes too, so
  // the access checks below decide, and without their confirmation the search goes on.
  const bool readOnly = primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES ||
                        systemErrno == EPERM || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
  if (readOnly) {
    // The directory is tested first because SQLite creates its log and index files there, so a
    // writable file alone is not enough.
    if (::access(dir.c_str(), W_OK) != 0)
      return "the data directory " + dir.string() + " is read-only (" + std::strerror(errno) + ")";
    if (::access(path_.c_str(), F_OK) == 0 && ::access(path_.c_str(), W_OK) != 0)
      return "the file is read-only (" + std::string(std::strerror(errno)) + ")";
  }
  struct statvfs fsInfo {};
  // A full disk can surface as a general I/O error, so the free space is asked for directly as
  // well.
  const bool noSpace = ::statvfs(dir.c_str(), &fsInfo) == 0 && fsInfo.f_bavail == 0;
  if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT || noSpace)
    return "the disk is full (" + message + ")";
  if (systemErrno == EFBIG) return "the file has reached the largest size this process may write (" +
                                   std::string(std::strerror(systemErrno)) + ")";
  // With the step "create table", the message "disk I/O error" and errno EIO this gives "create
  // table failed: disk I/O error (Input/output error)".
  const std::string what = step.empty() ? message : step + " failed: " + message;
  if (systemErrno != 0) return what + " (" + std::strerror(systemErrno) + ")";
  return what;
}

// Serialises finding a damaged file, moving it aside and starting a fresh one between the
// processes that share a data directory: an flock on "<file>.lock" beside it. Where that file
// cannot be made (a read-only directory) nothing can be moved either, and no lock is taken.
class SqlitePrefsFile::SidecarLock {
 public:
  SidecarLock(const std::filesystem::path& file, int waitMs) {
    const std::filesystem::path lockFile = withSuffix(file, ".lock");
    // O_CLOEXEC keeps programs started by this process from inheriting the descriptor and holding
    // the lock after it is closed here.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    // flock has no timeout, so the lock is polled without blocking until the deadline. The attempt
    // comes before the time check, so a wait of 0 ms still tries once.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      // For other errors, such as a file system without flock, opening goes on without the lock.
      if (errno != EWOULDBLOCK && errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd_);
        fd_ = -1;
        throw EngineError("saved state " + file.string() + ": " + lockFile.string() +
                          " is still held by another process after " + std::to_string(waitMs) +
                          " ms; the file was left untouched");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~SidecarLock() {
    // The lock file itself stays on disk. Deleting it could leave two processes holding locks on
    // two different files of the same name.
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  SidecarLock(const SidecarLock&) = delete;
  SidecarLock& operator=(const SidecarLock&) = delete;

 private:
  int fd_ = -1;
};

SqlitePrefsFile::SqlitePrefsFile(std::filesystem::path file, std::vector<PrefEntry>& loaded, int busyWaitMs,
                                 int writeWaitMs)
    : path_(std::move(file)), busyWaitMs_(busyWaitMs), writeWaitMs_(writeWaitMs) {
  SidecarLock lock(path_, busyWaitMs_);
  if (!identityOf(path_)) createWhole();
  const auto examined = identityOf(path_);
  std::string reason;
  if (emptyWhereAStoreShouldBe(path_)) {
    reason = "the file is empty (0 bytes)";
  } else {
    bool opened = false;
    try {
      opened = tryOpen(loaded, reason);
    } catch (const EngineError&) {
      // A file this process had just begun to create (on a full disk, ...) is not left behind
      // as an empty file for the next start to take for a damaged one.
      std::error_code ec;
      if (!examined && std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0) {
        std::filesystem::remove(withSuffix(path_, "-wal"), ec);
        std::filesystem::remove(withSuffix(path_, "-shm"), ec);
        std::filesystem::remove(path_, ec);
      }
      throw;
    }
    if (opened) {
      opened_ = identityOf(path_);
      return;
    }
  }
  moveAside(reason, examined);
  loaded.clear();
  if (!tryOpen(loaded, reason))
    throw EngineError("saved state " + path_.string() + ": cannot start a fresh file: " + reason);
  opened_ = identityOf(path_);
}

// A first start makes the file under a temporary name, with its table, and moves it into place
// in one step: a process killed at any moment leaves either no file or a whole one, never an
// empty file that the next start would take for a damaged one. Where that cannot be done the
// file is left to the ordinary open, which reports why.
void SqlitePrefsFile::createWhole() {
  namespace fs = std::filesystem;
  // Left by a first start that was killed while making its file (the sidecar lock is held, so
  // no other start is making one now).
  std::error_code ec;
  const std::string stalePrefix = path_.filename().string() + ".new-";
  const fs::path dir = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(stalePrefix, 0) == 0) fs::remove(it->path(), ec);
  std::string pattern = withSuffix(path_, ".new-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return;
  ::close(fd);
  const fs::path temp = pattern;
  auto cleanUp = [&] {
    fs::remove(withSuffix(temp, "-wal"), ec);
    fs::remove(withSuffix(temp, "-shm"), ec);
    fs::remove(temp, ec);
  };
  sqlite3* db = nullptr;
  bool made = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  made = made && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
  made = made && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closing the last connection checkpoints the log into the file and removes it.
  made = sqlite3_close(db) == SQLITE_OK && made;
  if (made) {
    const int tfd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    made = tfd >= 0 && ::fsync(tfd) == 0;
    if (tfd >= 0) ::close(tfd);
  }
  // A hard link puts the whole file in place, and never over a file that is already there.
  if (made && ::link(temp.c_str(), path_.c_str()) == 0) {
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  cleanUp();
}

SqlitePrefsFile::~SqlitePrefsFile() { close(); }

void SqlitePrefsFile::close() {
  // The statement goes before its connection. Both pointers are reset, so closing twice is
  // harmless and write can tell that the file is closed.
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  // tryOpen can get here while one of its local statements is still alive; the v2 form puts off
  // freeing the connection until that statement is finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// SQLite leaves the handle null when it could not allocate the connection, and then there is no
// message to ask for.
std::string SqlitePrefsFile::lastError() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

int SqlitePrefsFile::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

// Returns false when the file is damaged (with the reason); throws for every other failure.
bool SqlitePrefsFile::tryOpen(std::vector<PrefEntry>& loaded, std::string& corruptReason) {
  const std::string where = "saved state " + path_.string();
  auto fail = [&](int rc, const std::string& step) -> bool {
    std::string message = lastError();
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    Fault fault = faultOf(rc);
    close();
    if (fault == Fault::Corrupt) {
      corruptReason = step + ": " + message;
      return false;
    }
    if (fault == Fault::Busy)
      throw EngineError(where + ": still locked by another process after " + std::to_string(busyWaitMs_) +
                        " ms (" + step + "); the file was left untouched");
    throw EngineError(where + " cannot be used: " + causeOf(rc, message, systemErrno, step) +
                      "; the file was left untouched");
  };

  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "open");
  sqlite3_busy_timeout(db_, busyWaitMs_);
  sqlite3_extended_result_codes(db_, 1);

  {
    Statement check;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check.s, nullptr)) != SQLITE_OK)
      return fail(rc, "integrity check");
    rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) return fail(rc, "integrity check");
    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (verdict != "ok") {
      close();
      corruptReason = "integrity check: " + verdict;
      return false;
    }
  }

  // Only an empty database or one holding our table is ours to write into; anything else is
  // kept aside untouched.
  {
    Statement tables;
    rc = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &tables.s, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "reading the schema");
    if ((rc = sqlite3_step(tables.s)) != SQLITE_ROW) return fail(rc, "reading the schema");
    if (sqlite3_column_int(tables.s, 0) > 0) {
      Statement shape;
      rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &shape.s, nullptr);
      if (rc != SQLITE_OK) {
        if (faultOf(rc) == Fault::Busy) return fail(rc, "reading the schema");
        std::string message = lastError();
        close();
        corruptReason = "not a saved-state file: " + message;
        return false;
      }
      // The columns alone are not enough: the table must take our writes (its key unique).
      Statement upsert;
      rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert.s, nullptr);
      if (rc != SQLITE_OK) {
        if (faultOf(rc) == Fault::Busy) return fail(rc, "reading the schema");
        std::string message = lastError();
        close();
        corruptReason = "not a saved-state file: " + message;
        return false;
      }
    }
  }

  if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, "journal mode");
  if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, "synchronous mode");

  rc = exec(kCreateTable);
  if (rc != SQLITE_OK) return fail(rc, "create table");

  {
    Statement read;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &read.s, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "reading the values");
    while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(read.s, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(read.s, 0)));
      auto kindText = sqlite3_column_text(read.s, 1);
      std::string kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
      if (kind == "int") {
        sqlite3_int64 v = sqlite3_column_int64(read.s, 2);
        if (sqlite3_column_type(read.s, 2) == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max()) {
          loaded.push_back({key, PrefValue::ofInt(static_cast<int32_t>(v))});
          continue;
        }
      } else if (kind == "float") {
        int t = sqlite3_column_type(read.s, 2);
        if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
          loaded.push_back({key, PrefValue::ofFloat(static_cast<float>(sqlite3_column_double(read.s, 2)))});
          continue;
        }
        if (t == SQLITE_TEXT &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(read.s, 2))) == kNotANumber) {
          loaded.push_back({key, PrefValue::ofFloat(std::numeric_limits<float>::quiet_NaN())});
          continue;
        }
      }
      // Left in the file untouched; the game reads its default until the key is written again.
      log::warning(where + ": key '" + key + "' holds an unreadable value (kind '" + kind + "'); ignored");
    }
    if (rc != SQLITE_DONE) return fail(rc, "reading the values");
  }

  rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "preparing writes");
  sqlite3_busy_timeout(db_, writeWaitMs_);
  return true;
}

void SqlitePrefsFile::moveAside(const std::string& reason, const std::optional<FileIdentity>& damaged) {
  close();
  namespace fs = std::filesystem;
  // The caller passes the identity it took before its checks. If the path now leads elsewhere,
  // renaming would carry off a file that nobody has examined.
  if (!damaged || identityOf(path_) != damaged)
    throw EngineError("saved state " + path_.string() + " is damaged (" + reason +
                      ") but was replaced by another process before it could be moved aside");
  fs::path target = withSuffix(path_, ".corrupt-" + utcStamp());
  // rename silently replaces an existing target, so a free name is sought: first the plain time
  // stamp, then the endings -2, -3 and so on. A leftover log under the name also counts as taken.
  for (int n = 2; fs::exists(target) || fs::exists(withSuffix(target, "-wal")); ++n)
    target = withSuffix(path_, ".corrupt-" + utcStamp() + "-" + std::to_string(n));
  std::error_code ec;
  fs::rename(path_, target, ec);
  if (ec)
    throw EngineError("saved state " + path_.string() + " is damaged (" + reason + ") and could not be moved to " +
                      target.string() + ": " + ec.message());
  // The write-ahead log belongs to the damaged file: it goes with it; the shared-memory index is
  // rebuilt from the log and can go.
  if (fs::exists(withSuffix(path_, "-wal"))) fs::rename(withSuffix(path_, "-wal"), withSuffix(target, "-wal"), ec);
  fs::remove(withSuffix(path_, "-shm"), ec);
  movedAside_ = target;
  log::warning("saved state " + path_.string() + " is damaged (" + reason + "); moved it to " + target.string() +
               " and started an empty store");
}

// Returns true when the damaged file was moved aside and a fresh one started, and false when a
// file put there by another process was taken over.
bool SqlitePrefsFile::replaceCorrupt(const std::string& reason) {
  SidecarLock lock(path_, busyWaitMs_);
  close();
  // What the reopened file holds is read but dropped, because this function has no caller's list
  // to fill.
  std::vector<PrefEntry> ignored;
  std::string why = reason;
  const auto now = identityOf(path_);
  // The path no longer leads to the file this object opened, so the reported damage says nothing
  // about what is there now.
  if (now != opened_) {
    // Another process found the same damage first: the damaged file is gone from here, and the
    // fresh file in its place may already hold that process's writes. It is used as it is.
    if (!now || (!emptyWhereAStoreShouldBe(path_) && tryOpen(ignored, why))) {
      // The connection is still null here when the path had no file, as the condition above then
      // skips its own tryOpen; this call creates the file.
      if (!db_ && !tryOpen(ignored, why))
        throw EngineError("saved state " + path_.string() + ": cannot start a fresh file: " + why);
      opened_ = identityOf(path_);
      log::warning("saved state " + path_.string() + " is damaged (" + reason +
                   "); another process has moved it aside already; writing into the file now there");
      return false;
    }
    // Reached when the newcomer is unusable too. The reason is then its own, either this one or
    // the one tryOpen has just put in why.
    if (emptyWhereAStoreShouldBe(path_)) why = "the file is empty (0 bytes)";
  }
  moveAside(why, now);
  if (!tryOpen(ignored, why))
    throw EngineError("saved state " + path_.string() + ": cannot start a fresh file: " + why);
  opened_ = identityOf(path_);
  return true;
}

SqlitePrefsFile::WriteResult SqlitePrefsFile::write(const std::string& key, const PrefValue& value,
                                                    std::string& error) {
  // The statement is missing after a replacement that failed, for example, and the value is then
  // reported as unwritten.
  if (!upsert_) {
    error = "the file is closed";
    return WriteResult::Failed;
  }
  sqlite3_reset(upsert_);
  // SQLITE_TRANSIENT makes SQLite copy the key, so the binding does not depend on the caller's
  // string; the kind names are literals and need no copy.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value.type == PrefType::Int) {
    sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, value.i);
  } else {
    sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
    // SQLite turns a NaN into NULL: it is kept as text instead.
    if (std::isnan(value.f)) sqlite3_bind_text(upsert_, 3, kNotANumber, -1, SQLITE_STATIC);
    else sqlite3_bind_double(upsert_, 3, static_cast<double>(value.f));
  }
  int rc = sqlite3_step(upsert_);
  // Taken straight after the step, before another call on the connection can replace it.
  const int systemErrno = sqlite3_system_errno(db_);
  // Without the reset a failed statement would stay unfinished. It repeats the step's error, so
  // lastError() below still describes the failed write.
  sqlite3_reset(upsert_);
  if (rc == SQLITE_DONE) return WriteResult::Written;
  error = causeOf(rc, lastError(), systemErrno);
  return faultOf(rc) == Fault::Corrupt ? WriteResult::Corrupt : WriteResult::Failed;
}

// Writes all entries or none of them. The caller can therefore keep its whole list for a retry
// after a failure.
SqlitePrefsFile::WriteResult SqlitePrefsFile::writeAll(const std::vector<PrefEntry>& entries, std::string& error) {
  if (!db_) {
    error = "the file is closed";
    return WriteResult::Failed;
  }
  // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
  // not after some of the entries.
  int rc = exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    error = causeOf(rc, lastError(), sqlite3_system_errno(db_));
    return faultOf(rc) == Fault::Corrupt ? WriteResult::Corrupt : WriteResult::Failed;
  }
  for (const auto& e : entries) {
    WriteResult r = write(e.key, e.value, error);
    if (r != WriteResult::Written) {
      // Undoes the entries already written in this batch; error was filled by write before this
      // and keeps the original cause.
      exec("ROLLBACK");
      return r;
    }
  }
  rc = exec("COMMIT");
  if (rc == SQLITE_OK) return WriteResult::Written;
  error = causeOf(rc, lastError(), sqlite3_system_errno(db_));
  // A COMMIT refused as busy leaves the transaction open, and the next BEGIN would fail inside it.
  // If SQLite has already rolled back, this call merely returns an error, which is ignored.
  exec("ROLLBACK");
  return faultOf(rc) == Fault::Corrupt ? WriteResult::Corrupt : WriteResult::Failed;
}

SqlitePrefsFile::WriteResult SqlitePrefsFile::removeAll(std::string& error) {
  if (!db_) {
    error = "the file is closed";
    return WriteResult::Failed;
  }
  int rc = exec("DELETE FROM prefs");
  if (rc == SQLITE_OK) return WriteResult::Written;
  error = causeOf(rc, lastError(), sqlite3_system_errno(db_));
  return faultOf(rc) == Fault::Corrupt ? WriteResult::Corrupt : WriteResult::Failed;
}

}  // namespace tl
