/*
 * Replaces and reads a save file through POSIX calls, using the check file to decide which copy on
 * disk can be believed. WriteBytes judges the file now on disk, prepares the new data and the new
 * check file as flushed temporaries, and only then renames them into place in a fixed order.
 * ReadBytes relies on that order: whichever rename was the last to happen, the check file matches
 * either the save file or the last good one. Both share the helpers below, which throw with the
 * path and the system's error text, and both move a damaged file aside before going on.
 */
#include "persistence/FileInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <span>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "persistence/SaveSidecar.h"
#include "platform/core/Log.h"

namespace game {

namespace {

std::runtime_error fileError(const std::string& what, const std::string& path, int error) {
  return std::runtime_error(what + " '" + path + "': " + std::strerror(error));
}

// Closes a descriptor on every path out.
class FileDescriptor {
 public:
  // Takes ownership of `fd`. A negative value from a failed open is accepted, so callers test
  // get() before use and the destructor skips it.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor number twice, possibly after another open had reused
  // it.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result.
  int close() {
    int result = ::close(fd_);
    // Forgotten even when close fails, so the destructor does not close the number a second time.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

void writeAll(int fd, const std::vector<uint8_t>& bytes, const std::string& path) {
  size_t written = 0;
  while (written < bytes.size()) {
    // write may accept fewer bytes than asked, so each pass goes on from `written`.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // A signal arrived before anything was written; the same range is tried again.
      if (errno == EINTR) continue;
      throw fileError("Cannot write", path, errno);
    }
    written += static_cast<size_t>(n);
  }
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the working directory. Failure
  // here is ignored: the renames have already taken place.
  FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

std::vector<uint8_t> readWhole(const std::string& filePath) {
  FileDescriptor file(::open(filePath.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    // A missing file reads as no bytes, the same as an empty one; readIfPresent is what tells the
    // two apart.
    if (errno == ENOENT) return {};
    throw fileError("Cannot open", filePath, errno);
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError("Cannot read", filePath, errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

// Whole content of a file; nullopt when it does not exist.
std::optional<std::vector<uint8_t>> readIfPresent(const std::string& filePath) {
  // Only ENOENT counts as absent. Any other failure goes on to readWhole, which throws if the file
  // cannot be opened, so an unreadable save is not mistaken for a missing one.
  if (::access(filePath.c_str(), F_OK) != 0 && errno == ENOENT) return std::nullopt;
  return readWhole(filePath);
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Writes `bytes` to a fresh temporary file beside `target`, flushed to disk; returns its path.
std::string writeTemporary(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  // The temporary sits in the target's own folder because rename cannot cross file systems.
  // mkostemp overwrites the six X's in `pattern`, which from then on holds the real path.
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor temp(::mkostemp(pattern.data(), O_CLOEXEC));
  if (temp.get() < 0) throw fileError("Cannot create a temporary file for", target.string(), errno);
  try {
    writeAll(temp.get(), std::vector<uint8_t>(bytes.begin(), bytes.end()), pattern);
    // Flushed before the caller renames it; otherwise a crash could leave the final name pointing
    // at content that never reached the disk.
    if (::fsync(temp.get()) != 0) throw fileError("Cannot flush", pattern, errno);
    ::fchmod(temp.get(), 0644);
    // Closed explicitly because some file systems report a failed write only at close.
    if (temp.close() != 0) throw fileError("Cannot close", pattern, errno);
  } catch (...) {
    ::unlink(pattern.c_str());
    throw;
  }
  return pattern;
}

// Gives nullopt both when there is no check file and when it cannot be parsed; callers then accept
// the save file without checking it.
std::optional<SaveSidecar> readSidecar(const std::string& filePath) {
  auto bytes = readIfPresent(LocalFileInterface::sidecarPath(filePath));
  if (!bytes) return std::nullopt;
  auto sidecar = parseSidecar(std::string(bytes->begin(), bytes->end()));
  if (!sidecar)
    tl::log::warning("Save file '" + filePath + "': its check file " + LocalFileInterface::sidecarPath(filePath) +
                     " is unreadable; the save file is read unchecked");
  return sidecar;
}

// Keeps a damaged save file under a name of its own, where no later write replaces it.
std::string moveDamagedAside(const std::string& filePath) {
  std::string target = filePath + ".damaged-" + utcStamp();
  // The stamp counts whole seconds, so a second damaged file within one second gets "-2", then
  // "-3". rename would silently replace an existing target.
  for (int n = 2; ::access(target.c_str(), F_OK) == 0; ++n) target = filePath + ".damaged-" + utcStamp() + "-" + std::to_string(n);
  if (::rename(filePath.c_str(), target.c_str()) != 0) throw fileError("Cannot move the damaged save file", filePath, errno);
  return target;
}

}  // namespace

std::string LocalFileInterface::sidecarPath(const std::string& filePath) { return filePath + ".sum"; }
std::string LocalFileInterface::lastGoodPath(const std::string& filePath) { return filePath + ".last-good"; }

void LocalFileInterface::WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path target(filePath);
  const std::string lastGood = lastGoodPath(filePath);
  // Read before anything is replaced, since only the old check file can judge the files now on
  // disk.
  const std::optional<SaveSidecar> sums = readSidecar(filePath);

  // The generation on disk now becomes the last good one when it is sound; a damaged one is kept
  // aside, never written over.
  std::optional<SaveSum> keep;
  bool promoteCurrent = false;
  if (auto current = readIfPresent(filePath)) {
    SaveSum sum = sumOf(*current);
    if (!sums || sums->vouchesFor(sum)) {
      keep = sum;
      promoteCurrent = true;
    } else {
      tl::log::warning("Save file '" + filePath + "' was damaged on disk; kept as " + moveDamagedAside(filePath));
    }
  }
  // With the save file absent or damaged, the existing last good file stays where it is. Its sum
  // is carried into the new check file if the old one vouches for it; otherwise `keep` stays
  // empty.
  if (!promoteCurrent && sums) {
    if (auto previous = readIfPresent(lastGood); previous && sums->vouchesFor(sumOf(*previous))) keep = sumOf(*previous);
  }

  // Both temporaries are complete before the first rename, so a full disk fails here with the
  // check file and last good file untouched.
  const std::string dataTemp = writeTemporary(target, bytes);
  std::string sumTemp;
  try {
    const std::string text = formatSidecar({sumOf(bytes), keep});
    sumTemp = writeTemporary(sidecarPath(filePath), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // Every moment between these renames leaves a save file, or the last good one, that the
    // check file vouches for.
    if (::rename(sumTemp.c_str(), sidecarPath(filePath).c_str()) != 0)
      throw fileError("Cannot replace", sidecarPath(filePath), errno);
    // The temporary name is gone after the rename; clearing it keeps the handler below from
    // unlinking it.
    sumTemp.clear();
    // Between this rename and the next there is no save file at all; a crash there is covered by
    // the last good file, whose sum the new check file already holds as `keep`.
    if (promoteCurrent && ::rename(filePath.c_str(), lastGood.c_str()) != 0)
      throw fileError("Cannot keep the last good file", lastGood, errno);
    if (::rename(dataTemp.c_str(), filePath.c_str()) != 0) throw fileError("Cannot replace", filePath, errno);
  } catch (...) {
    ::unlink(dataTemp.c_str());
    if (!sumTemp.empty()) ::unlink(sumTemp.c_str());
    throw;
  }
  // One sync covers all three renames, as the files share a folder.
  syncFolder(target.parent_path());
}

// Must not overlap a write of the same file: the clean-up would match that write's temporaries and
// delete them.
std::vector<uint8_t> LocalFileInterface::ReadBytes(const std::string& filePath) {
  removeStaleTemporaries(filePath);
  auto current = readIfPresent(filePath);
  const std::optional<SaveSidecar> sums = readSidecar(filePath);
  if (!sums) return current ? *current : std::vector<uint8_t>{};
  if (current && sums->vouchesFor(sumOf(*current))) return *current;

  // Missing while a check file exists is what a write stopped between its last two renames leaves
  // behind.
  std::string what = "is missing";
  if (current) what = "is damaged (kept as " + moveDamagedAside(filePath) + ")";
  auto previous = readIfPresent(lastGoodPath(filePath));
  if (previous && sums->vouchesFor(sumOf(*previous))) {
    tl::log::warning("Save file '" + filePath + "' " + what + "; read the last good file " + lastGoodPath(filePath));
    // The last good file is not renamed back. The next WriteBytes finds no save file and leaves
    // this copy in place with its sum.
    return *previous;
  }
  if (current) tl::log::warning("Save file '" + filePath + "' " + what + " and no good copy is left; starting empty");
  return {};
}

void LocalFileInterface::removeStaleTemporaries(const std::string& filePath) {
  const std::filesystem::path target(filePath);
  const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  const std::string mine[] = {"." + target.filename().string() + ".tmp-",
                              "." + target.filename().string() + ".sum.tmp-"};
  std::error_code ec;
  // A folder that cannot be listed just ends the loop. increment sets `ec` afresh, so a failed
  // remove does not stop the scan.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test admits only the six characters mkostemp fills in: for "a.bin" the prefix
    // ".a.bin.tmp-" has 11 characters, so a match has exactly 17.
    for (const auto& prefix : mine)
      if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6) std::filesystem::remove(it->path(), ec);
  }
}

}  // namespace game
