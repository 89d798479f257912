#pragma once
// How the save store reaches its file.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class IFileInterface {
 public:
  virtual ~IFileInterface() = default;
  // Makes `bytes` the whole content of the file, creating it when absent. Throws on failure.
  virtual void WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) = 0;
  // The whole content of the file; no bytes when the file does not exist. Throws on failure.
  virtual std::vector<uint8_t> ReadBytes(const std::string& filePath) = 0;
};

// The local file system. A write is atomic: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the save file, so a crash leaves
// either the old file or the new one, never a half-written one.
class LocalFileInterface final : public IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, const std::vector<uint8_t>& bytes) override;
  std::vector<uint8_t> ReadBytes(const std::string& filePath) override;
};

}  // namespace game
