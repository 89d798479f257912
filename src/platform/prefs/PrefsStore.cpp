/*
 * Keeps all values in a map in memory and writes each change through to a preferences file when
 * one is open. Setters pass through set and persist; a key whose write is refused waits in
 * unwritten_, and until that set is empty later changes join it instead of touching the file.
 * retryUnwritten, flush, close and the destructor write the waiting keys as one batch, with values
 * taken from the map. A file that reports corruption is replaced and refilled from memory. The
 * free functions at the end own the process-wide store and swap it whole.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/SqlitePrefsFile.h"

namespace tl {

const char* prefTypeName(PrefType type) { return type == PrefType::Int ? "int" : "float"; }

std::string prefValueText(const PrefValue& value) {
  if (value.type == PrefType::Int) return std::to_string(value.i);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value.f);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

PrefsStore::PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::openIn(const std::filesystem::path& dataDir, int busyWaitMs, int writeWaitMs) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir))
    throw EngineError("data directory " + dataDir.string() + " cannot be used: " +
                      (ec ? ec.message() : std::string("not a directory")));
  auto store = std::make_unique<PrefsStore>();
  std::vector<PrefEntry> loaded;
  store->file_ = std::make_unique<SqlitePrefsFile>(dataDir / kPrefsFileName, loaded, busyWaitMs, writeWaitMs);
  // Loaded values go straight into the map and not through set, so opening a file writes nothing
  // back to it.
  for (auto& e : loaded) store->values_.insert_or_assign(std::move(e.key), e.value);
  return store;
}

// May run after main has returned (the process-wide store), when the log is gone: one last
// quiet try, and nothing is logged. Callers that care close the store with close() first.
PrefsStore::~PrefsStore() {
  quiet_ = true;
  flush();
}

bool PrefsStore::close(std::string* problem) {
  bool written = flush();
  // flush returns false only when there is a file behind the store, so file_ is not null here.
  if (!written && problem)
    *problem = "saved state " + file_->path().string() + ": " + std::to_string(unwritten_.size()) +
               " value(s) could not be written (" + lastError_ + "); the file keeps what it held before";
  return written;
}

int32_t PrefsStore::getInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == PrefType::Int ? it->second.i : defaultValue;
}

float PrefsStore::getFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == PrefType::Float ? it->second.f : defaultValue;
}

void PrefsStore::setInt(const std::string& key, int32_t value) { set(key, PrefValue::ofInt(value)); }
void PrefsStore::setFloat(const std::string& key, float value) { set(key, PrefValue::ofFloat(value)); }

void PrefsStore::set(const std::string& key, const PrefValue& value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // The comparison is by type and bits: setting -0.0 over 0.0 still writes, while setting the
    // identical NaN again does not.
    if (it->second.sameAs(value)) return;
    it->second = value;
  } else {
    values_.emplace(key, value);
  }
  // The map must be updated before this call, because the rewrite after corruption takes its
  // values from there.
  persist(key, value);
}

void PrefsStore::persist(const std::string& key, const PrefValue& value) {
  if (!file_) return;
  if (!unwritten_.empty()) {
    // Values are already waiting for the file (locked, full, ...): this one joins them, and
    // they are tried again on a later frame (retryUnwritten) and at the end (flush), so that a
    // file that keeps refusing never costs a wait on every write.
    unwritten_.insert(key);
    return;
  }
  std::string error;
  switch (file_->write(key, value, error)) {
    case SqlitePrefsFile::WriteResult::Written:
      unwritten_.erase(key);
      // failing_ can outlast the waiting keys: clear empties unwritten_ but leaves the flag set,
      // so the next single write that succeeds reports the recovery.
      if (failing_ && unwritten_.empty()) {
        failing_ = false;
        if (!quiet_) log::info("saved state " + file_->path().string() + ": writing again");
      }
      return;
    case SqlitePrefsFile::WriteResult::Failed:
      unwritten_.insert(key);
      noteFailure(error);
      return;
    case SqlitePrefsFile::WriteResult::Corrupt:
      rewriteAllAfterCorruption(error);
      return;
  }
}

void PrefsStore::noteFailure(const std::string& error) {
  lastError_ = error;
  // One line when writing starts failing, not one a frame.
  if (failing_) return;
  failing_ = true;
  if (quiet_) return;
  log::error("saved state " + file_->path().string() + ": write failed (" + error + "); " +
             std::to_string(unwritten_.size()) + " changed value(s) are only in memory");
}

void PrefsStore::rewriteAllAfterCorruption(const std::string& reason) {
  // Every value the game knows is in memory: the fresh file gets all of them.
  for (const auto& [k, v] : values_) unwritten_.insert(k);
  // All keys are queued by now, so if the replacement throws they stay waiting and a later flush
  // tries them again.
  try {
    file_->replaceCorrupt(reason);
  } catch (const EngineError& e) {
    noteFailure(e.what());
    return;
  }
  // Once only: a fresh file that is damaged at once is not replaced again here.
  std::string error;
  writeUnwritten(error);
}

SqlitePrefsFile::WriteResult PrefsStore::writeUnwritten(std::string& error) {
  std::vector<PrefEntry> pending;
  pending.reserve(unwritten_.size());
  // Each waiting key has an entry in values_, since set stores before it queues and clear empties
  // both, so at() finds it. A key changed three times while waiting is written once, with its
  // latest value.
  for (const auto& k : unwritten_) pending.push_back({k, values_.at(k)});
  auto result = file_->writeAll(pending, error);
  if (result == SqlitePrefsFile::WriteResult::Written) {
    unwritten_.clear();
    if (failing_) {
      failing_ = false;
      if (!quiet_) log::info("saved state " + file_->path().string() + ": writing again");
    }
    return result;
  }
  noteFailure(error);
  return result;
}

bool PrefsStore::flush() {
  if (!file_ || unwritten_.empty()) return true;
  std::string error;
  switch (writeUnwritten(error)) {
    case SqlitePrefsFile::WriteResult::Written: return true;
    case SqlitePrefsFile::WriteResult::Failed: return false;
    case SqlitePrefsFile::WriteResult::Corrupt:
      rewriteAllAfterCorruption(error);
      // The rewrite returns no result, so an empty waiting set is the sign that the fresh file
      // took everything.
      return unwritten_.empty();
  }
  return false;
}

bool PrefsStore::clear() {
  if (file_) {
    std::string error;
    // The file goes first: on any refusal, corruption included, the function returns before the
    // values and the waiting keys in memory are touched.
    if (file_->removeAll(error) != SqlitePrefsFile::WriteResult::Written) {
      lastError_ = error;
      return false;
    }
  }
  values_.clear();
  unwritten_.clear();
  return true;
}

void PrefsStore::retryUnwritten() {
  if (unwritten_.empty()) {
    framesToRetry_ = 0;
    return;
  }
  // From 0, the first call with waiting keys tries at once and sets the counter to 29; the next 29
  // calls only count down. While the file keeps refusing, tries fall on calls 1, 31, 61 and so on.
  if (framesToRetry_-- > 0) return;
  framesToRetry_ = kRetryFrames - 1;
  flush();
}

std::optional<PrefValue> PrefsStore::find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<PrefEntry> PrefsStore::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.push_back({k, v});
  std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

std::optional<std::filesystem::path> PrefsStore::file() const {
  if (!file_) return std::nullopt;
  return file_->path();
}

std::optional<std::filesystem::path> PrefsStore::movedAside() const {
  if (!file_) return std::nullopt;
  return file_->movedAside();
}

namespace {
std::unique_ptr<PrefsStore>& currentStore() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>();
  return store;
}
}  // namespace

PrefsStore& prefs() { return *currentStore(); }

PrefsStore& openPrefs(const std::filesystem::path& dataDir) {
  // Opened before the swap, so that if openIn throws the current store stays in place. The
  // assignment then destroys the old store, and references obtained earlier from prefs() must not
  // be used afterwards.
  auto opened = PrefsStore::openIn(dataDir);
  currentStore() = std::move(opened);
  return *currentStore();
}

bool closePrefs(std::string* problem) {
  bool written = currentStore()->close(problem);
  currentStore() = std::make_unique<PrefsStore>();
  return written;
}

PrefsStore& useInMemoryPrefs() {
  currentStore() = std::make_unique<PrefsStore>();
  return *currentStore();
}

}  // namespace tl
