#include "persistence/FileInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace game {

namespace {

std::runtime_error fileError(const std::string& what, const std::string& path, int error) {
  return std::runtime_error(what + " '" + path + "': " + std::strerror(error));
}

// Closes a descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result.
  int close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

void writeAll(int fd, const std::vector<uint8_t>& bytes, const std::string& path) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fileError("Cannot write", path, errno);
    }
    written += static_cast<size_t>(n);
  }
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

void LocalFileInterface::WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path target(filePath);
  const std::filesystem::path folder = target.parent_path();
  std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor temp(::mkostemp(pattern.data(), O_CLOEXEC));
  if (temp.get() < 0) throw fileError("Cannot create a temporary file for", filePath, errno);
  const std::string tempPath = pattern;
  try {
    writeAll(temp.get(), bytes, tempPath);
    if (::fsync(temp.get()) != 0) throw fileError("Cannot flush", tempPath, errno);
    ::fchmod(temp.get(), 0644);
    if (temp.close() != 0) throw fileError("Cannot close", tempPath, errno);
    if (::rename(tempPath.c_str(), filePath.c_str()) != 0) throw fileError("Cannot replace", filePath, errno);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  syncFolder(folder);
}

std::vector<uint8_t> LocalFileInterface::ReadBytes(const std::string& filePath) {
  FileDescriptor file(::open(filePath.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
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

}  // namespace game
